#!/usr/bin/env bash
# The whole program on a real terminal: started in an empty folder, the title is skipped with a
# key, Esc on the main menu leaves the exit screen in the terminal and the status is 0.
# Usage: shell_exit_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
. "$(dirname "$0")/tmux_helpers.sh"
tmux_require
tmux_start 80 25

tmux_start_program "$TMUX_WORKDIR"
[ "$(tmux_row 3)" = "                              SELECT A LOAN" ] || fail "row 3 is '$(tmux_row 3)'"
tmux_keys Escape
tmux_wait_for "EXIT=" 10 || fail "the program did not end"

expected=(
    "                      THANKS FOR USING THE PENNYWARDSTON"
    ""
    ""
    "Pennywardston 4.0 soon.  Among the new features will be bimonthly and"
    "biweekly payments (and payment calculations), extended print features, and"
    "more user-friendliness.  If you have any other suggestions how I can improve"
    "improve this program, send them to:"
    ""
    "                             PENNYWARDSTON SUGGESTIONS"
    "                             SEE THE README FILE THAT CAME"
    "                             WITH THIS PROGRAM"
)
for i in "${!expected[@]}"; do
    row=$(tmux_row $((i + 1)) | sed 's/ *$//')
    [ "$row" = "${expected[$i]}" ] || fail "exit screen row $((i + 1)) is '$row', expected '${expected[$i]}'"
done
tmux_screen | grep -qx "EXIT=0" || fail "the exit status was not 0"
[ "$(tmux_flag alternate_on)" = 0 ] || fail "still on the alternate screen"
# LIST.DIR was only a scratch file: the folder is as empty as it was.
[ -z "$(ls -A "$TMUX_WORKDIR" | grep -v '^\.tmux\.conf$')" ] || fail "files left behind: $(ls -A "$TMUX_WORKDIR")"
echo "PASS"
