#!/usr/bin/env bash
# The program started in one folder to work in another: the loan typed in, its payment and its
# printout all land in FOLDER and nothing in the current folder; the lock is FOLDER's, so a
# second start on FOLDER is refused while --check and --export, which take no lock and write
# nothing, still answer there; on a read-only FOLDER they leave it byte for byte as it was.
# Usage: folder_argument_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
. "$(dirname "$0")/tmux_helpers.sh"
tmux_require
tmux_start 80 25
HERE=$TMUX_WORKDIR/here
THERE=$TMUX_WORKDIR/loans
mkdir "$HERE" "$THERE"

# What a folder holds: every name with its mode, size, times and bytes.
folder_state() {
    (cd "$1" && for name in .* *; do
        [ "$name" = . ] || [ "$name" = .. ] || [ ! -e "$name" ] && continue
        stat -c '%n %f %s %Y %Z' -- "$name"
        [ -f "$name" ] && sha256sum -- "$name"
    done; stat -c '. %f %Y %Z' .)
}

tmux_start_program "$HERE" ../loans

# A new loan, typed in.
tmux_new_loan HOUSE MONTHLY 120000 7.25 210 1050 3/15/19
[ -f "$THERE/HOUSE.MLY" ] || fail "the loan was not written in the folder given"

# While the program holds the folder: a second start there is refused, the check answers.
"$PROGRAM" "$THERE" </dev/null >"$TMUX_WORKDIR/out" 2>"$TMUX_WORKDIR/err"; status=$?
[ "$status" = 1 ] || fail "a second start on the folder ended with $status"
grep -q "^pennywardston: another pennywardston is working in this folder" "$TMUX_WORKDIR/err" \
    || fail "a second start said: $(cat "$TMUX_WORKDIR/err")"
(cd "$HERE" && "$PROGRAM" --check ../loans >"$TMUX_WORKDIR/out" 2>"$TMUX_WORKDIR/err"); status=$?
[ "$status" = 0 ] || fail "--check while the program runs ended with $status: $(cat "$TMUX_WORKDIR/err")"
[ "$(cat "$TMUX_WORKDIR/out")" = "HOUSE.MLY: ok (0 payments, balance 120000.00)" ] \
    || fail "--check said: $(cat "$TMUX_WORKDIR/out")"

# A payment and a printout of all payments.
tmux_steps --what "a payment and a printout: " \
    "LOAN SELECTION|pick SELECT A LOAN" \
    "MONTHLY INTEREST|Enter" \
    "PAY EXTRA|pick MAKE A PAYMENT" \
    "MONTH (<RET>|pick MINIMUM PAYMENT" \
    "DAY (<RET>|Enter" \
    "|-l 15" \
    "TOTAL PAYMENTS             1|Enter" \
    "PRINT ALL PAYMENTS MADE|pick PRINT LOAN INFORMATION" \
    "LOAN MENU|pick PRINT ALL PAYMENTS MADE"
tries=100
while ! tail -c 3 "$THERE/PRINTOUT.TXT" 2>/dev/null | grep -q $'\f'; do
    tries=$((tries - 1)); [ "$tries" -gt 0 ] || fail "the printout did not reach $THERE/PRINTOUT.TXT"; sleep 0.05
done
grep -q "OPENING BALANCE" "$THERE/PRINTOUT.TXT" || fail "the printout is not the payments report"

tmux_steps --what "the end: " "PROGRAM MAIN MENU|Escape" "EXIT=0|Escape"

[ -z "$(ls -A "$HERE")" ] || fail "the current folder got: $(ls -A "$HERE")"
[ "$(cd "$THERE" && ls -A | tr '\n' ' ')" = "HOUSE.MLY PRINTOUT.TXT " ] || fail "the folder holds: $(ls -A "$THERE")"

# On a read-only folder --check and --export only read.
chmod a-w "$THERE"
before=$(folder_state "$THERE")
"$PROGRAM" --check "$THERE" >"$TMUX_WORKDIR/out" 2>"$TMUX_WORKDIR/err"; status=$?
[ "$status" = 0 ] || fail "--check ended with $status: $(cat "$TMUX_WORKDIR/err")"
[ "$(cat "$TMUX_WORKDIR/out")" = "HOUSE.MLY: ok (1 payment, balance 119885.00)" ] \
    || fail "--check said: $(cat "$TMUX_WORKDIR/out")"
"$PROGRAM" --export HOUSE "$THERE" >"$TMUX_WORKDIR/out" 2>"$TMUX_WORKDIR/err"; status=$?
[ "$status" = 0 ] || fail "--export ended with $status: $(cat "$TMUX_WORKDIR/err")"
printf 'number,date,payment,principal,interest,escrow,balance,rate_percent\r\n0,2019-03-15,,,,,120000.00,\r\n1,2019-04-15,1050.00,115.00,725.00,210.00,119885.00,7.250\r\n' \
    | cmp -s - "$TMUX_WORKDIR/out" || fail "--export wrote: $(cat -A "$TMUX_WORKDIR/out")"
"$PROGRAM" --schedule HOUSE.MLY "$THERE" >"$TMUX_WORKDIR/out" 2>"$TMUX_WORKDIR/err"; status=$?
[ "$status" = 0 ] || fail "--schedule ended with $status: $(cat "$TMUX_WORKDIR/err")"
[ "$(sed -n 3p "$TMUX_WORKDIR/out")" = $'1,2019-05-15,1050.00,115.69,724.31,210.00,119769.31\r' ] \
    || fail "the schedule's first payment is '$(sed -n 3p "$TMUX_WORKDIR/out")'"
[ "$(folder_state "$THERE")" = "$before" ] || fail "the read-only folder changed"
chmod u+w "$THERE"
echo "PASS"
