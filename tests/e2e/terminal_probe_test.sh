#!/usr/bin/env bash
# The terminal device on a real terminal (tmux): keys arrive in the PC form, colours and code
# page 437 box glyphs reach the screen, a small terminal gets its message, and every way out
# (a key, Esc twice, a failure, SIGTERM) leaves the terminal as it was with the last screen shown.
# Usage: terminal_probe_test.sh PATH-TO-terminal_probe
set -u
HERE=$(cd "${BASH_SOURCE[0]%/*}" && pwd)
. "$HERE/tmux_helpers.sh" || { echo "FAIL: cannot load tmux_helpers.sh"; exit 1; }
tmux_require
PROBE=$(realpath "$1") && [ -x "$PROBE" ] || { echo "FAIL: no probe at '$1'"; exit 1; }
tmux_start 80 25

ESC=$'\e'
count=0

start_probe() {
    count=0
    tmux_run "clear; BEFORE=\$(stty -g); '$PROBE'; echo \"EXIT=\$?\"; [ \"\$(stty -g)\" = \"\$BEFORE\" ] && echo MODES-RESTORED"
    tmux_wait_for "ESC TWICE OR Q TO END" || fail "the probe did not start"
}

# Sends one key (tmux key names, or -l TEXT) and checks row 12 shows the codes it was decoded to.
expect_key() {
    local codes=$1
    shift
    count=$((count + 1))
    tmux_keys "$@"
    tmux_wait_for "KEY $count:" 5 || fail "key $* did not arrive"
    local row
    row=$(tmux_row 12)
    [ "$row" = "KEY $count: $codes" ] || fail "key $* arrived as '$row', expected 'KEY $count: $codes'"
}

expect_clean_exit() {
    local status=$1
    tmux_wait_for "EXIT=$status" 5 || fail "the probe did not end with status $status"
    tmux_wait_for "MODES-RESTORED" 5 || fail "the terminal modes were not restored"
    [ "$(tmux_flag alternate_on)" = 0 ] || fail "still on the alternate screen"
    [ "$(tmux_flag cursor_flag)" = 1 ] || fail "the cursor is still hidden"
    [ "$(tmux_flag keypad_cursor_flag)" = 0 ] || fail "the cursor keys are still in application mode"
    [ "$(tmux_flag keypad_flag)" = 0 ] || fail "the keypad is still in application mode"
}

# 1. Keys, colours and glyphs, then "q".
start_probe
row1=$(tmux_row 1)
[ "$row1" = "                                TERMINAL PROBE" ] || fail "title row is '$row1'"
screen=$(tmux_screen_escaped)
grep -qF "${ESC}[93mYELLOW ITEM" <<<"$screen" || fail "the yellow item is not bright yellow"
grep -qF "${ESC}[37mGREY ITEM" <<<"$screen" || fail "the grey item is not grey"
grep -qF "${ESC}[5mBLINKING" <<<"$screen" || fail "colour 31 does not blink"
[ "$(tmux_row 5)" = "    ┌──────┐" ] || fail "box top is '$(tmux_row 5)'"
[ "$(tmux_row 6)" = "    │  __  │" ] || fail "box side is '$(tmux_row 6)'"
[ "$(tmux_row 7)" = "    └──────┘" ] || fail "box bottom is '$(tmux_row 7)'"

expect_key "0 80" Down
expect_key "0 72" Up
expect_key "0 32" M-d
expect_key "0 59" F1
expect_key "27" Escape
expect_key "13" Enter
expect_key "8" BSpace
expect_key "0 75" Left
expect_key "0 77" Right
expect_key "0 71" Home
expect_key "0 79" End
expect_key "0 73" PPage
expect_key "0 81" NPage
expect_key "0 82" IC
expect_key "0 83" DC
expect_key "0 68" F10
expect_key "0 32" M-D
expect_key "0 16" M-q
expect_key "55" 7
expect_key "65" A
# UTF-8 text and an unknown escape sequence are no keys: the next key is the one counted.
tmux_keys -l "é€"
expect_key "120" x
tmux_keys -l "${ESC}[1;9X"
expect_key "121" y

# A terminal too small gets the message; keys typed at it are dropped; large again, all is back.
tmux -L "$TMUX_SOCKET" resize-window -x 60 -y 20
tmux_wait_for "PENNYWARDSTON NEEDS A TERMINAL OF AT LEAST 80 x 24" 5 || fail "no message on a small terminal"
probe=$(tmux_child_pid terminal_probe)
[ -n "$probe" ] || fail "no terminal_probe process under the shell"
read_so_far=$(tmux_read_count "$probe")
tmux_keys z
tmux_wait_read "$probe" "$read_so_far" || fail "the key typed at the size message was not read"
tmux -L "$TMUX_SOCKET" resize-window -x 80 -y 25
tmux_wait_for "YELLOW ITEM" 5 || fail "the screen did not come back after the resize"
[ "$(tmux_row 5)" = "    ┌──────┐" ] || fail "box not redrawn after the resize"
[ "$(tmux_row 12)" = "KEY $count: 121" ] || fail "a key typed at the size message reached the program"
expect_key "0 80" Down

tmux_keys q
expect_clean_exit 0
tmux_screen | grep -qF "YELLOW ITEM" || fail "the last screen is not left visible"
tmux_screen | grep -qF "KEY $((count + 1)): 113" || fail "the last screen is not the final one"

# 2. Esc twice ends it.
start_probe
expect_key "27" Escape
tmux_keys Escape
expect_clean_exit 0

# 3. A failure: terminal given back first, then the note on standard error, status 1.
start_probe
tmux_keys t
expect_clean_exit 1
tmux_screen | grep -qF "pennywardston: probe failure" || fail "no note after a failure"

# 4. SIGTERM while it waits for a key: terminal restored, ended by the signal (128 + 15).
start_probe
probe_pid=$(tmux_child_pid terminal_probe)
[ -n "$probe_pid" ] || fail "cannot find the probe's process"
kill -TERM "$probe_pid"
expect_clean_exit 143

echo "PASS"
