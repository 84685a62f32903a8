#!/usr/bin/env bash
# Started in a folder it may not write, the program cannot make its directory listing: it shows
# the unknown-error screen, and once the terminal is given back writes one line on standard
# error naming LIST.DIR and why, and ends with status 1. Root writes through any mode, so as
# root the program runs as nobody (setpriv).
# Usage: read_only_folder_test.sh PATH-TO-pennywardston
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
# nobody must reach the folder and run the program, but may not write the folder.
chmod 0755 "$TMUX_WORKDIR"
mkdir "$TMUX_WORKDIR/ro"
chmod 0555 "$TMUX_WORKDIR/ro"
$AS_USER test -x "$PROGRAM" || { echo "SKIP: the program cannot be run as an unprivileged user from $PROGRAM"; exit 77; }

tmux_run "cd ro; clear; $AS_USER '$PROGRAM' 2>../err; echo \"EXIT=\$?\""
tmux_wait_for "UNKNOWN ERROR - EXITING PROGRAM" || fail "no unknown-error screen"
tmux_keys -l x
tmux_wait_for "EXIT=1" || fail "the program did not end with status 1"
[ "$(cat "$TMUX_WORKDIR/err")" = "pennywardston: LIST.DIR: Permission denied" ] \
    || fail "standard error was '$(cat "$TMUX_WORKDIR/err")'"
[ "$(wc -l <"$TMUX_WORKDIR/err")" = 1 ] || fail "standard error is not one line"
[ "$(tmux_flag alternate_on)" = 0 ] || fail "still on the alternate screen"
[ -z "$(ls -A "$TMUX_WORKDIR/ro")" ] || fail "files left in the folder: $(ls -A "$TMUX_WORKDIR/ro")"
echo "PASS"
