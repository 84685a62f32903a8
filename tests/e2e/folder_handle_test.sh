#!/usr/bin/env bash
# The folder is held by its descriptor from the start: a folder renamed while the program runs
# keeps working (a loan typed in before the rename gets its payment after it, in the renamed
# folder), and a folder that works as the current folder works although a folder above it cannot
# be searched (the program, --check and --export all answer there). Root searches any folder,
# so as root the second part runs as nobody (setpriv).
# Usage: folder_handle_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
. "$(dirname "$0")/tmux_helpers.sh"
tmux_require
AS_USER=
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || { echo "SKIP: root without setpriv cannot drop privileges"; exit 77; }
    AS_USER="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi
tmux_start 80 25
W=$TMUX_WORKDIR
chmod 0755 "$W"

# Renamed while the program runs.
mkdir -p "$W/r/loans"
tmux_start_program "$W/r/loans"
tmux_new_loan HOUSE MONTHLY 120000 7.25 210 1050 3/15/19
mv "$W/r/loans" "$W/r/moved" || fail "the folder could not be renamed"
tmux_steps --what "after the rename: " \
    "LOAN SELECTION|pick SELECT A LOAN" \
    "MONTHLY INTEREST|Enter" \
    "PAY EXTRA|pick MAKE A PAYMENT" \
    "MONTH (<RET>|pick MINIMUM PAYMENT" \
    "DAY (<RET>|Enter" \
    "|-l 15" \
    "TOTAL PAYMENTS             1|Enter" \
    "PROGRAM MAIN MENU|Escape" \
    "EXIT=0|Escape"
out=$("$PROGRAM" --check "$W/r/moved" 2>&1)
[ "$out" = "HOUSE.MLY: ok (1 payment, balance 119885.00)" ] || fail "the renamed folder holds: $out"
[ ! -e "$W/r/loans" ] || fail "the old name came back: $(ls -A "$W/r/loans")"

# Below a folder that cannot be searched.
mkdir -p "$W/a/b"
chmod 0755 "$W/a" "$W/a/b"
[ -n "$AS_USER" ] && chown -R 65534:65534 "$W/a"
$AS_USER test -x "$PROGRAM" || { echo "SKIP: the program cannot be run as an unprivileged user from $PROGRAM"; exit 77; }
tmux_keys -l "clear"
tmux_keys Enter
tmux_run "cd '$W/a/b' && $AS_USER sh -c 'chmod 0 .. && clear && \"$PROGRAM\"; echo \"EXIT=\$?\"; \"$PROGRAM\" --check >check.out 2>&1; echo \"CHECK=\$?\"; \"$PROGRAM\" --export HOUSE >export.out 2>&1; echo \"EXPORT=\$?\"'"
tmux_skip_title
tmux_new_loan HOUSE MONTHLY 120000 7.25 210 1050 3/15/19
tmux_keys Escape
tmux_wait_for "EXPORT=" || fail "the program, --check and --export did not all end"
tmux_screen | grep -q "EXIT=0" || fail "the program did not end with status 0 below an unsearchable folder"
tmux_screen | grep -q "CHECK=0" || fail "--check failed below an unsearchable folder"
tmux_screen | grep -q "EXPORT=0" || fail "--export failed below an unsearchable folder"
chmod 0755 "$W/a"
[ "$(cat "$W/a/b/check.out")" = "HOUSE.MLY: ok (0 payments, balance 120000.00)" ] \
    || fail "--check said: $(cat "$W/a/b/check.out")"
[ "$(head -2 "$W/a/b/export.out" | tr -d '\r')" = "number,date,payment,principal,interest,escrow,balance,rate_percent
0,2019-03-15,,,,,120000.00," ] || fail "--export said: $(cat "$W/a/b/export.out")"
echo "PASS"
