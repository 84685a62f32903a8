#!/usr/bin/env bash
# The real program names what failed on standard error once the terminal is given back: a
# damaged loan file and a loan file that vanished since start-up each end with the unknown-error
# screen, status 1 and exactly one line naming the file and why.
# Usage: named_failure_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
. "$(dirname "$0")/tmux_helpers.sh"
tmux_require
tmux_start 80 25

# Runs the program in the folder $1, opens the first loan, and checks the end: status 1 and
# standard error holding exactly the line $2.
open_first_loan_and_expect() {
    local folder=$1 line=$2
    tmux_start_program --stderr "$TMUX_WORKDIR/err" "$folder"
    tmux_steps --what "$folder: " \
        "LOAN SELECTION|pick SELECT A LOAN" \
        "UNKNOWN ERROR - EXITING PROGRAM|Enter" \
        "EXIT=|-l k"
    tmux_screen | grep -qx "EXIT=1" || fail "the status was not 1"
    [ "$(cat "$TMUX_WORKDIR/err")" = "$line" ] || fail "standard error holds '$(cat "$TMUX_WORKDIR/err")', not '$line'"
    [ "$(wc -l <"$TMUX_WORKDIR/err")" = 1 ] || fail "standard error holds more than one line"
}

mkdir "$TMUX_WORKDIR/damaged" "$TMUX_WORKDIR/vanished"
head -c 100 /dev/zero >"$TMUX_WORKDIR/damaged/CAR.DLY"
open_first_loan_and_expect "$TMUX_WORKDIR/damaged" \
    "pennywardston: CAR.DLY: not a loan file (100 bytes; a loan file has 12000)"

# Listed at start-up (a link to a file that is not there), gone when it is opened.
ln -s "$TMUX_WORKDIR/vanished/gone" "$TMUX_WORKDIR/vanished/HOUSE.MLY"
open_first_loan_and_expect "$TMUX_WORKDIR/vanished" "pennywardston: HOUSE.MLY: No such file or directory"
echo "PASS"
