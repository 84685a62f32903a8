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

tmux_run "clear; '$PROGRAM'; echo \"EXIT=\$?\""
tmux_wait_for "Brackenvaldholm Presents:" || fail "the title did not appear"
tmux_keys -l x
tmux_wait_for "PROGRAM MAIN MENU" || fail "the main menu did not follow the title"
tmux_keys Down Down Enter
tmux_wait_for "LOAN CALCULATION UTILITY" || fail "no calculator menu"
tmux_keys Enter
tmux_wait_for "NEW LOAN PAYMENTS" || fail "no new loan form"
tmux_keys -l 100000
tmux_keys Enter
tmux_keys -l 12
tmux_keys Enter
tmux_keys -l 30
tmux_keys Enter
tmux_keys -l .5
tmux_keys Enter
tmux_wait_for "<P> FOR PRINTOUT" || fail "no grid"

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
