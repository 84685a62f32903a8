#!/usr/bin/env bash
# The new-loan payment grid on a real terminal (tmux): typed from the main menu, its centre cell
# shows the payment in bright yellow, and in bright white once the mode is switched.
# Usage: calculator_grid_test.sh PATH-TO-pennywardston
set -u
HERE=$(cd "${BASH_SOURCE[0]%/*}" && pwd)
. "$HERE/tmux_helpers.sh" || { echo "FAIL: cannot load tmux_helpers.sh"; exit 1; }
tmux_require
PROGRAM=$(realpath "$1") && [ -x "$PROGRAM" ] || { echo "FAIL: no program at '$1'"; exit 1; }
tmux_start 80 25
ESC=$'\e'

tmux_start_program "$TMUX_WORKDIR"
tmux_steps \
    "LOAN CALCULATION UTILITY|pick USE LOAN CALCULATOR" \
    "NEW LOAN PAYMENTS|pick COMPUTE FOR NEW LOAN" \
    "|-l 100000" "|Enter" "|-l 12" "|Enter" "|-l 30" "|Enter" "|-l .5" \
    "<P> FOR PRINTOUT|Enter"

row=$(tmux_row 14)
[ "${row:42:8}" = " 1028.61" ] || fail "centre cell is '${row:42:8}' in '$row'"
grep -qE "${ESC}\[93m *1028\.61" <<<"$(tmux_screen_escaped)" || fail "the centre cell is not bright yellow"

tmux_keys s
tmux_wait_for "+24.61" || fail "no difference mode"
row=$(tmux_row 14)
[ "${row:42:8}" = " 1028.61" ] || fail "centre cell in difference mode is '${row:42:8}'"
grep -qE "${ESC}\[97m *1028\.61" <<<"$(tmux_screen_escaped)" || fail "the centre cell is not bright white"

tmux_keys Escape
tmux_wait_for "PROGRAM MAIN MENU" || fail "the grid did not return to the main menu"
tmux_keys Escape
tmux_wait_for "EXIT=0" 10 || fail "the program did not end with status 0"
echo "PASS"
