#!/usr/bin/env bash
# Ctrl-L and Ctrl-Z on the real program at 80 x 24. Ctrl-L draws the whole screen again after
# another program wrote over it, and is no key: at the deletion question, where any key but Y
# cancels, the question stays. Ctrl-Z gives the terminal back to the shell (modes as before,
# main screen, cursor shown); fg draws the whole screen again as it was, and the program goes on
# taking keys; a terminal made smaller while the program was stopped gets the size message at
# fg, and the screen once it is large enough again.
# Usage: suspend_and_redraw_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
. "$(dirname "$0")/tmux_helpers.sh"
tmux_require
tmux_start 80 24

# The screen with its colours once it has stopped changing; fails the test when it never does.
settled_screen() {
    tmux_settle >/dev/null || fail "the screen never stopped changing"
    SCREEN=$(tmux_screen_escaped)
}

wait_for_highlight() {  # ITEM: shown in yellow
    tmux_wait_highlighted "$1" 5 >/dev/null || fail "'$1' is not highlighted"
}

tmux_run "clear; BEFORE=\$(stty -g)"
# The program is a command line of its own: after Ctrl-Z the shell would run the rest of a line.
tmux_run "'$PROGRAM'"
tmux_skip_title
PID=$(tmux_child_pid pennywardston)
[ -n "$PID" ] || fail "cannot find the program's process"
tmux_new_loan BOAT MONTHLY 15000 8.25 10 300 5/1/21

# 1. Ctrl-L at the deletion question.
tmux_pick "SELECT A LOAN" || fail "cannot choose SELECT A LOAN"
tmux_wait_for "LOAN SELECTION" 5 >/dev/null || fail "no loan list"
tmux_keys M-d
tmux_wait_for "YOU WISH TO DO THIS?" 5 >/dev/null || fail "no deletion question"
settled_screen
question=$SCREEN
printf '\033[5;20HWRITTEN OVER BY ANOTHER PROGRAM\033[24;1HAND HERE' >"$(tmux_flag pane_tty)"
tmux_wait_for "WRITTEN OVER BY ANOTHER PROGRAM" 5 >/dev/null || fail "the other program's text did not show"
tmux_keys C-l
tmux_wait_gone "WRITTEN OVER BY ANOTHER PROGRAM" 5 >/dev/null || fail "Ctrl-L did not redraw the screen"
settled_screen
[ "$SCREEN" = "$question" ] || fail "after Ctrl-L the screen is not the deletion question as it was"
tmux_keys -l n
tmux_wait_gone "YOU WISH TO DO THIS?" 5 >/dev/null || fail "n did not cancel the deletion"
[ -f "$TMUX_WORKDIR/BOAT.MLY" ] || fail "the loan is gone"
tmux_keys Escape
tmux_wait_for "PROGRAM MAIN MENU" 5 >/dev/null || fail "no main menu after the loan list"

# 2. Ctrl-Z, then fg.
tmux_keys Down
wait_for_highlight "START A NEW LOAN"
settled_screen
menu=$SCREEN
modes="$(tmux_flag cursor_flag) $(tmux_flag keypad_cursor_flag) $(tmux_flag alternate_on)"
tmux_keys C-z
tmux_wait_for "Stopped" 5 >/dev/null || fail "Ctrl-Z did not stop the program"
[ "$(cut -d' ' -f3 <"/proc/$PID/stat")" = T ] || fail "the program is not stopped"
[ "$(tmux_flag alternate_on)" = 0 ] || fail "Ctrl-Z left the alternate screen on"
[ "$(tmux_flag cursor_flag)" = 1 ] || fail "Ctrl-Z left the cursor hidden"
tmux_run "[ \"\$(stty -g)\" = \"\$BEFORE\" ] && echo MODES-AS-BEFORE"
tmux_wait_for "MODES-AS-BEFORE" 5 >/dev/null || fail "the terminal modes are not the shell's while stopped"
tmux_run "fg"
tmux_wait_for "PROGRAM MAIN MENU" 5 >/dev/null || fail "fg did not bring the program back"
settled_screen
[ "$SCREEN" = "$menu" ] || fail "after fg the screen is not the main menu as it was"
[ "$(tmux_flag cursor_flag) $(tmux_flag keypad_cursor_flag) $(tmux_flag alternate_on)" = "$modes" ] ||
    fail "after fg the cursor, cursor keys and alternate screen are not as before Ctrl-Z ($modes)"
tmux_keys Down
wait_for_highlight "USE LOAN CALCULATOR"

# 3. Smaller while stopped.
tmux_keys C-z
tmux_wait_for "Stopped" 5 >/dev/null || fail "the second Ctrl-Z did not stop the program"
tmux -L "$TMUX_SOCKET" resize-window -x 70 -y 20
tmux_run "fg"
tmux_wait_for "THIS TERMINAL IS 70 x 20" 5 >/dev/null || fail "no size message at fg on a smaller terminal"
tmux -L "$TMUX_SOCKET" resize-window -x 80 -y 24
tmux_wait_for "PROGRAM MAIN MENU" 5 >/dev/null || fail "the main menu did not come back"
[ "$(tmux_row 24)" = "<ESC> TO QUIT" ] || fail "row 24 is '$(tmux_row 24)'"
wait_for_highlight "USE LOAN CALCULATOR"

tmux_keys Escape
tmux_wait_for "THANKS FOR USING THE PENNYWARDSTON" 10 >/dev/null || fail "Esc did not end the program"
tmux_run "echo \"EXIT=\$?\""
tmux_wait_for "EXIT=0" 5 >/dev/null || fail "the program did not end with status 0"
echo "PASS"
