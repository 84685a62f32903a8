#!/usr/bin/env bash
# One program per folder, on the real terminal. A second start in a folder where the program is
# working is refused with one line on standard error naming the first one's process, and status
# 1, without taking the terminal: the shell's lines stay on the screen, no alternate screen, the
# terminal modes as they were. The first one goes on working. Once it has ended, by Esc and by
# SIGKILL, a new start works; programs in two different folders run side by side. Nothing is
# added to the folders.
# Usage: folder_lock_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
. "$(dirname "$0")/tmux_helpers.sh"
tmux_require
tmux_start 80 25
ONE=$TMUX_WORKDIR/one
TWO=$TMUX_WORKDIR/two
mkdir "$ONE" "$TWO"
# A short command line that fits one row.
ln -s "$PROGRAM" "$TMUX_WORKDIR/pennywardston"

# Starts the program in FOLDER from the current window's shell, past its title to the main
# menu; sets PID.
start_program() {  # FOLDER
    tmux_start_program "$1"
    PID=$(tmux_child_pid pennywardston)
    [ -n "$PID" ] || fail "no pennywardston process under the shell"
}

# Waits until row N of the current window reads TEXT exactly.
wait_row() {
    local tries=200
    while [ "$(tmux_row "$1")" != "$2" ] && [ "$tries" -gt 0 ]; do sleep 0.05; tries=$((tries - 1)); done
    [ "$(tmux_row "$1")" = "$2" ]
}

alive() { [ -d "/proc/$1" ] && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null; }

# Window 0: the first program in ONE.
start_program "$ONE"
FIRST=$PID

# Window 1: a second start in the same folder, from a fresh shell whose lines must stay.
tmux_window "$ONE"
COMMAND='stty -a >../b; ../pennywardston; echo "EXIT=$?"; stty -a >../a'
tmux_run "$COMMAND"
# The shell's next prompt: the refused program and the second stty are done.
wait_row 4 '$' || fail "the second program did not end"
[ "$(tmux_row 1)" = "\$ $COMMAND" ] || fail "the command line is gone from row 1: '$(tmux_row 1)'"
[ "$(tmux_row 2)" = "pennywardston: another pennywardston is working in this folder (process $FIRST)" ] \
    || fail "row 2 is '$(tmux_row 2)'"
[ "$(tmux_row 3)" = "EXIT=1" ] || fail "row 3 is '$(tmux_row 3)'"
[ "$(tmux_flag alternate_on)" = 0 ] || fail "the refused program took the alternate screen"
cmp -s "$TMUX_WORKDIR/b" "$TMUX_WORKDIR/a" || fail "the terminal modes changed: $(diff "$TMUX_WORKDIR/b" "$TMUX_WORKDIR/a")"
alive "$FIRST" || fail "the first program is gone"

# The first one still takes keys: SELECT A LOAN in an empty folder, then Esc ends it.
tmux_select 0
tmux_pick "SELECT A LOAN" || fail "the first program no longer answers"
tmux_wait_for "THERE ARE NO LOANS TO SELECT" >/dev/null || fail "the first program no longer answers"
tmux_wait_for "PROGRAM MAIN MENU" >/dev/null || fail "the first program did not come back to its menu"
tmux_keys Escape
tmux_wait_for "EXIT=0" >/dev/null || fail "the first program did not end with status 0"

# After it ended, a new start in ONE works; that one is then killed with SIGKILL.
tmux_select 1
start_program "$ONE"
kill -KILL "$PID"
tmux_wait_for "EXIT=137" >/dev/null || fail "the killed program's shell did not report it"

# After the kill, a new start works too, and a program in TWO runs beside it.
tmux_window "$ONE"
start_program "$ONE"
THIRD=$PID
tmux_window "$TWO"
start_program "$TWO"
alive "$THIRD" || fail "the program in one folder ended when one started in the other"
tmux_select 2
tmux_keys Escape
tmux_wait_for "EXIT=0" >/dev/null || fail "the program in $ONE did not end with status 0"
tmux_select 3
tmux_keys Escape
tmux_wait_for "EXIT=0" >/dev/null || fail "the program in $TWO did not end with status 0"

[ -z "$(ls -A "$ONE")" ] && [ -z "$(ls -A "$TWO")" ] || fail "files left behind: $(ls -A "$ONE" "$TWO")"
echo "PASS"
