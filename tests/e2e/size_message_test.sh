#!/usr/bin/env bash
# A terminal below 80 x 24 on the real program: at 79 x 24 and at 80 x 23 the size message gives
# the size needed and the size now, follows a resize at once, drops the keys typed at it, and
# gives way to the whole screen as soon as the terminal is 80 x 24. Ctrl-C at the message ends the
# program cleanly and leaves nothing on the terminal that it never showed: no title.
# Usage: size_message_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
. "$(dirname "$0")/tmux_helpers.sh"
tmux_require
tmux_start 79 24

NEEDED="PENNYWARDSTON NEEDS A TERMINAL OF AT LEAST 80 x 24"
ADVICE="MAKE IT LARGER TO GO ON, OR PRESS CTRL-C TO END"

resize() { tmux -L "$TMUX_SOCKET" resize-window -x "$1" -y "$2"; }

expect_message() {  # WIDTH HEIGHT
    tmux_wait_for "THIS TERMINAL IS $1 x $2" 5 >/dev/null || fail "no size message for $1 x $2"
    [ "$(tmux_row 1)" = "$NEEDED" ] || fail "$1 x $2: row 1 is '$(tmux_row 1)'"
    [ "$(tmux_row 2)" = "THIS TERMINAL IS $1 x $2" ] || fail "$1 x $2: row 2 is '$(tmux_row 2)'"
    [ "$(tmux_row 3)" = "$ADVICE" ] || fail "$1 x $2: row 3 is '$(tmux_row 3)'"
    [ -z "$(tmux_screen | sed -n '4,$p' | tr -d ' \n')" ] || fail "$1 x $2: more than the message on the screen"
}

# 1. Too narrow from the start, then too low, then large enough.
tmux_run "clear; '$PROGRAM'; echo \"EXIT=\$?\""
expect_message 79 24
resize 80 23
expect_message 80 23
tmux_keys Down Enter
resize 80 24
tmux_wait_for "PROGRAM MAIN MENU" 10 >/dev/null || fail "the program did not come back at 80 x 24"
tmux_wait_gone "Brackenvaldholm Presents:" 5 >/dev/null || fail "the title stayed"
[ "$(tmux_row 1)" = "                              PROGRAM MAIN MENU" ] || fail "row 1 is '$(tmux_row 1)'"
[ "$(tmux_row 3)" = "                              SELECT A LOAN" ] || fail "row 3 is '$(tmux_row 3)'"
[ "$(tmux_row 24)" = "<ESC> TO QUIT" ] || fail "row 24 is '$(tmux_row 24)'"
# The Down and Enter typed at the message were dropped: the highlight is still on the first item.
tmux_screen_escaped | grep -qF $'\e[93mSELECT A LOAN' || fail "the first item is not highlighted"

# 2. Smaller again in the middle of the run, and back: the screen comes back whole.
resize 60 20
expect_message 60 20
resize 80 24
tmux_wait_for "USE LOAN CALCULATOR" 5 >/dev/null || fail "the main menu did not come back"
[ "$(tmux_row 1)" = "                              PROGRAM MAIN MENU" ] || fail "row 1 is '$(tmux_row 1)' after the resize"
[ "$(tmux_row 24)" = "<ESC> TO QUIT" ] || fail "row 24 is '$(tmux_row 24)' after the resize"
tmux_keys Escape
tmux_wait_for "EXIT=0" 10 >/dev/null || fail "Esc did not end the program with status 0"

# 3. Ctrl-C at the message, once during the title (never shown) and once after the main menu
#    was shown and the terminal then made too small: a clean end with status 130, and nothing of
#    the program left on the terminal, since the message was what it showed last.
ctrl_c_at_the_message() {  # WHEN
    tmux_keys C-c
    tmux_wait_gone "$NEEDED" 5 >/dev/null || fail "Ctrl-C did not end the program at the size message ($1)"
    tmux_run "echo \"EXIT=\$?\""
    tmux_wait_for "EXIT=130" 5 >/dev/null || fail "Ctrl-C at the size message ($1) did not end with status 130"
    local screen never_shown
    screen=$(tmux_screen)
    for never_shown in "Brackenvaldholm" "VERSION 3.0" "PENNYWARDSTON" "PROGRAM MAIN MENU" "SELECT A LOAN"; do
        grep -qF "$never_shown" <<<"$screen" && fail "Ctrl-C at the size message ($1) left '$never_shown' on the terminal"
    done
    [ "$(tmux_flag alternate_on)" = 0 ] || fail "still on the alternate screen after Ctrl-C ($1)"
    [ "$(tmux_flag cursor_flag)" = 1 ] || fail "the cursor is still hidden after Ctrl-C ($1)"
}

resize 79 24
tmux_run "clear"
tmux_run "'$PROGRAM'"
expect_message 79 24
ctrl_c_at_the_message "during the title"

resize 80 24
tmux_run "clear"
tmux_run "'$PROGRAM'"
tmux_skip_title
resize 80 23
expect_message 80 23
ctrl_c_at_the_message "after the main menu"
echo "PASS"
