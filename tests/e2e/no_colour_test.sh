#!/usr/bin/env bash
# NO_COLOR on a terminal that has colours: the program draws as on a monochrome terminal. The
# bytes the terminal receives hold no colour at all, only bold (the bright colours) and blink
# (16 to 31), and the screen shows the current item in bold; without NO_COLOR, or with it empty,
# the same screens are in colour.
# Usage: no_colour_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
HERE=$(cd "${BASH_SOURCE[0]%/*}" && pwd)
. "$HERE/tmux_helpers.sh" || { echo "FAIL: cannot load tmux_helpers.sh"; exit 1; }
. "$HERE/loan_file.sh" || { echo "FAIL: cannot load loan_file.sh"; exit 1; }
tmux_require
tmux_start 80 25
LOANS=$TMUX_WORKDIR/loans
mkdir "$LOANS"
loan_file >"$LOANS/HOUSE.MLY"
ESC=$'\e'

# Every Select Graphic Rendition sequence of the recorded bytes, one a line, without ESC [ and m.
renditions() { LC_ALL=C grep -ao "$ESC\[[0-9;:]*m" "$1" | LC_ALL=C sed "s/^$ESC\[//; s/m\$//"; }

# The loan selection with the delete warning over it: the current loan, the warning in blinking
# bright white (31) and the loan's name in it in blinking light red (28). ATTRIBUTES holds the
# screen as tmux_attributes gives it; the answer n keeps the loan, and the program ends.
walk() {
    tmux_record_output "$TMUX_WORKDIR/bytes"
    tmux_launch_program "$LOANS"
    tmux_skip_title
    # Enter takes the main menu's first item, SELECT A LOAN: no highlight to look for in monochrome.
    tmux_steps --what "$1: " "LOAN SELECTION|Enter" "YOU WISH TO DO THIS?|M-d"
    tmux_settle >/dev/null || fail "$1: the warning never stood still"
    ATTRIBUTES=$(tmux_attributes)
    tmux_keys -l n
    tmux_wait_gone "YOU WISH TO DO THIS?" >/dev/null || fail "$1: n did not take the warning away"
    tmux_steps --what "$1: " "PROGRAM MAIN MENU|Escape" "EXIT=0|Escape"
    # The recording is written on its own time: wait for the shell's line after the program.
    tmux_poll 5 grep -qaF "EXIT=0" "$TMUX_WORKDIR/bytes" || fail "$1: the recording never got the end"
    [ -f "$LOANS/HOUSE.MLY" ] || fail "$1: the answer n deleted the loan"
}

expect_drawn() {
    local what=$1 line
    shift
    for line in "$@"; do
        grep -qxF -- "$line" <<<"$ATTRIBUTES" || fail "$what: no '$line' on the screen; it shows:
$ATTRIBUTES"
    done
}

tmux_run "export NO_COLOR=1"
walk "NO_COLOR=1"
expect_drawn "NO_COLOR=1" \
    "1|bold|LOAN SELECTION" \
    "3|bold|HOUSE" \
    "10|bold blink|IF YOU DELETE THE LOAN FILE" \
    "11|bold blink|HOUSE, YOU WILL DELETE ALL" \
    "14|bold blink|YOU WISH TO DO THIS?" \
    "24|plain|<ESC> FOR MAIN MENU                             <ALT D> TO DELETE A LOAN FILE"
# What the terminal received, from the title to the exit screen printed again in the shell.
renditions "$TMUX_WORKDIR/bytes" >"$TMUX_WORKDIR/renditions"
grep -qx 1 "$TMUX_WORKDIR/renditions" || fail "NO_COLOR=1: no bold was sent"
grep -qx 5 "$TMUX_WORKDIR/renditions" || fail "NO_COLOR=1: no blink was sent"
others=$(grep -vxE '0?|1|5' "$TMUX_WORKDIR/renditions" | sort -u | tr '\n' ' ')
[ -z "$others" ] || fail "NO_COLOR=1: the terminal received renditions other than bold and blink: $others"

tmux_run "unset NO_COLOR"
walk "without NO_COLOR"
expect_drawn "without NO_COLOR" \
    "1|97|LOAN SELECTION" \
    "3|93|HOUSE" \
    "10|blink 97|IF YOU DELETE THE LOAN FILE" \
    "11|blink 91|HOUSE" \
    "11|blink 97|, YOU WILL DELETE ALL" \
    "24|37|<ESC> FOR MAIN MENU                             <ALT D> TO DELETE A LOAN FILE"
renditions "$TMUX_WORKDIR/bytes" | grep -qx 93 || fail "without NO_COLOR: yellow (93) was never sent"

# An empty NO_COLOR asks for nothing.
tmux_run "export NO_COLOR="
tmux_launch_program "$LOANS"
tmux_skip_title
tmux_settle >/dev/null || fail "NO_COLOR empty: the main menu never stood still"
ATTRIBUTES=$(tmux_attributes)
expect_drawn "NO_COLOR empty" "1|97|PROGRAM MAIN MENU" "3|93|SELECT A LOAN" "4|37|START A NEW LOAN"
tmux_steps --what "NO_COLOR empty: " "EXIT=0|Escape"
echo "PASS"
