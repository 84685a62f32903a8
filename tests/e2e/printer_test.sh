#!/usr/bin/env bash
# The printers of the real program, printing the new-loan payment grid: PRINTOUT.TXT as a file
# (the reference bytes), as a FIFO nobody reads (the not-ready message at once, the printout
# whole once a reader comes), as a FIFO with a reader (the whole printout, then end of file) and
# as a symlink to nothing (the not-ready message, nothing created where it points, Esc ends the
# program naming it); --printer COMMAND with stand-in commands: each printout arrives whole as
# one job and nothing the command writes reaches the screen; a command given by a path relative
# to where the program was started runs, its folder elsewhere; a command that fails once is
# retried after a key and its job arrives once, whole; a command that does not exist gives the
# not-ready message with the reason on row 14, and Esc there ends the program with the reason on
# standard error; Ctrl-C while the program waits on a command that hangs ends the program at
# once with status 130, the terminal as before and no process of the command's group left.
# Usage: printer_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
. "$(dirname "$0")/tmux_helpers.sh"
tmux_require
tmux_start 80 25
W=$TMUX_WORKDIR
NOT_READY="PUT PAPER IN PRINTER, THEN PRESS A KEY"
FAULT="TURN ON PRINTER, THEN PRESS A KEY"
GRID="<P> FOR PRINTOUT"

# to_grid: from the program's main menu to its payment grid.
to_grid() {
    tmux_steps --what "to the grid: " \
        "LOAN CALCULATION UTILITY|pick USE LOAN CALCULATOR" \
        "NEW LOAN PAYMENTS|pick COMPUTE FOR NEW LOAN" \
        "|-l 100000" "|Enter" "|-l 12" "|Enter" "|-l 30" "|Enter" "|-l .5" \
        "$GRID|Enter"
}

# start_from DIR [ARGUMENTS...]: the program started in DIR with ARGUMENTS, at its payment grid.
start_from() {
    tmux_start_program "$@"
    to_grid
}

# start FOLDER [ARGUMENTS...]: the program in FOLDER, at its payment grid.
start() {
    local folder=$1
    shift
    mkdir -p "$folder"
    start_from "$folder" "$@"
}

# running_in_group GROUP: how many processes of the process group GROUP still run (a zombie
# waits only for init to reap it).
running_in_group() {
    local count=0 stat rest after state pgrp _
    for stat in /proc/[0-9]*/stat; do
        { read -r _ rest <"$stat"; } 2>/dev/null || continue
        after=${rest##*) }
        read -r state _ pgrp _ <<<"$after"
        if [ "$pgrp" = "$1" ] && [ "$state" != Z ]; then count=$((count + 1)); fi
    done
    echo "$count"
}

finish() {
    tmux_keys Escape
    tmux_wait_for "PROGRAM MAIN MENU" || fail "the grid did not return to the main menu"
    tmux_keys Escape
    tmux_wait_for "EXIT=0" 10 || fail "the program did not end with status 0"
}

# wait_for_printout FILE: until FILE ends with the grid's form feed and line end.
wait_for_printout() {
    local tries=200
    while [ "$(tail -c 3 "$1" 2>/dev/null | od -An -c | tr -d ' ')" != '\f\r\n' ]; do
        tries=$((tries - 1)); [ "$tries" -gt 0 ] || fail "no whole printout in $1"; sleep 0.05
    done
}

# reader_waiting PID: until the reader PID waits in its open of the FIFO for a writer (a reader
# started in the background takes a moment to get there).
reader_waiting() {
    local tries=100
    while [ "$(cat "/proc/$1/wchan" 2>/dev/null)" != wait_for_partner ] \
        && [ "$(cut -d' ' -f1 "/proc/$1/syscall" 2>/dev/null)" != 257 ]; do
        tries=$((tries - 1)); [ "$tries" -gt 0 ] || fail "the reader $1 did not open the FIFO"; sleep 0.02
    done
}

# The reference: what PRINTOUT.TXT receives as a plain file.
start "$W/plain"
tmux_keys -l p
wait_for_printout "$W/plain/PRINTOUT.TXT"
tmux_wait_for "$GRID" || fail "no grid after the printout"
finish
REFERENCE=$W/plain/PRINTOUT.TXT
grep -q "LOAN: \$100000" "$REFERENCE" || fail "the printout is not the grid"

# PRINTOUT.TXT as a FIFO nobody reads: the message at once; a reader then gets it whole.
mkdir -p "$W/fifo" && mkfifo "$W/fifo/PRINTOUT.TXT"
start "$W/fifo"
tmux_keys -l p
tmux_wait_for "$NOT_READY" || fail "a FIFO without a reader did not give the not-ready message"
cat "$W/fifo/PRINTOUT.TXT" > "$W/fifo-got" &
reader=$!
reader_waiting "$reader"
tmux_keys -l x
tmux_wait_for "$GRID" || fail "no grid after the retry"
wait "$reader"  # cat ends at the end of file, after the whole printout
cmp -s "$REFERENCE" "$W/fifo-got" || fail "the FIFO's reader got $(wc -c <"$W/fifo-got") bytes, not the whole printout"

# A FIFO with a reader: the whole printout, then end of file.
cat "$W/fifo/PRINTOUT.TXT" > "$W/fifo-got" &
reader=$!
reader_waiting "$reader"
tmux_keys -l p
tmux_wait_for "$GRID" || fail "no grid after the printout"
wait "$reader"
cmp -s "$REFERENCE" "$W/fifo-got" || fail "the second reader got $(wc -c <"$W/fifo-got") bytes, not the whole printout"
finish

# Stand-in printer commands. The recorder keeps each job in a file of its own, and writes on
# its standard output, its standard error and the terminal, none of which may reach the screen.
mkdir -p "$W/bin" "$W/jobs"
cat > "$W/bin/recorder" <<'EOF'
#!/bin/sh
n=$(ls "$1" | grep -c '^job')
cat > "$1/job$n.part" && mv "$1/job$n.part" "$1/job$n"
echo "SCRIBBLE on standard output"
echo "SCRIBBLE on standard error" >&2
echo "SCRIBBLE on the terminal" > /dev/tty
exit 0
EOF
cat > "$W/bin/flaky" <<'EOF'
#!/bin/sh
if [ ! -e "$1/failed" ]; then
    : > "$1/failed"
    head -c 10 > /dev/null
    echo "lp: Unable to send data to printer." >&2
    exit 1
fi
cat > "$1/job.part" && mv "$1/job.part" "$1/job"
EOF
chmod +x "$W/bin/recorder" "$W/bin/flaky"

start "$W/command" --printer "$W/bin/recorder $W/jobs"
for n in 0 1; do
    tmux_keys -l p
    tries=200
    while [ ! -e "$W/jobs/job$n" ]; do
        tries=$((tries - 1)); [ "$tries" -gt 0 ] || fail "job $n did not arrive"; sleep 0.05
    done
    tmux_wait_for "$GRID" || fail "no grid after job $n"
    cmp -s "$REFERENCE" "$W/jobs/job$n" || fail "job $n is not the whole printout"
done
! tmux_screen | grep -q SCRIBBLE || fail "the printer command wrote on the screen"
finish
[ "$(ls "$W/jobs")" = $'job0\njob1' ] || fail "the jobs are: $(ls "$W/jobs")"
[ -z "$(ls -A "$W/command")" ] || fail "the folder got: $(ls -A "$W/command")"

mkdir -p "$W/flaky-jobs"
start "$W/flaky" --printer "$W/bin/flaky $W/flaky-jobs"
tmux_keys -l p
tmux_wait_for "$FAULT" || fail "a failing command did not give the fault message"
tmux_keys -l x
tmux_wait_for "$GRID" || fail "no grid after the retry"
cmp -s "$REFERENCE" "$W/flaky-jobs/job" || fail "the retried job is not the whole printout"
finish
[ "$(ls "$W/flaky-jobs")" = $'failed\njob' ] || fail "the flaky command got: $(ls "$W/flaky-jobs")"

# A command given by a path from the folder the program was started in, the folder elsewhere.
mkdir -p "$W/started-here/bin" "$W/loans-elsewhere"
cat > "$W/started-here/bin/print.sh" <<'EOF'
#!/bin/sh
cat > got.part && mv got.part got
EOF
chmod +x "$W/started-here/bin/print.sh"
start_from "$W/started-here" --printer ./bin/print.sh "$W/loans-elsewhere"
tmux_keys -l p
tries=200
while [ ! -e "$W/started-here/got" ]; do
    tries=$((tries - 1)); [ "$tries" -gt 0 ] || fail "the command ./bin/print.sh did not get the printout"; sleep 0.05
done
tmux_wait_for "$GRID" || fail "no grid after the relative command's printout"
cmp -s "$REFERENCE" "$W/started-here/got" || fail "the relative command's job is not the whole printout"
finish
[ -z "$(ls -A "$W/loans-elsewhere")" ] || fail "the folder got: $(ls -A "$W/loans-elsewhere")"

# PRINTOUT.TXT a symlink to nothing: not ready, nothing made where it points, named after Esc.
mkdir -p "$W/dangling" "$W/outside"
ln -s "$W/outside/spool.txt" "$W/dangling/PRINTOUT.TXT"
start "$W/dangling"
tmux_keys -l p
tmux_wait_for "$NOT_READY" || fail "a dangling PRINTOUT.TXT did not give the not-ready message"
[ -z "$(tmux_row 14)" ] || fail "row 14 is not blank without --printer: $(tmux_row 14)"
tmux_keys Escape
tmux_wait_for "EXIT=1" 10 || fail "Esc at the printer message did not end the program with status 1"
tmux -L "$TMUX_SOCKET" capture-pane -pJ \
    | grep -qxF "pennywardston: PRINTOUT.TXT: a symlink to something that does not exist ($W/outside/spool.txt)" \
    || fail "no line on standard error naming the dangling PRINTOUT.TXT"
[ -z "$(ls -A "$W/outside")" ] || fail "a file was created through the symlink: $(ls -A "$W/outside")"

# Ctrl-C while the program waits on a command that takes nothing and does not end. The program
# is a command line of its own, as an interactive shell drops the rest of a line after SIGINT.
mkdir -p "$W/hang" "$W/hang-jobs"
cat > "$W/bin/hang" <<'EOF'
#!/bin/sh
echo $$ > "$1/group"
sleep 1000 &
sleep 1000
EOF
chmod +x "$W/bin/hang"
tmux_run "cd '$W/hang' && clear && stty -a > '$W/stty-before'"
tmux_run "'$PROGRAM' --printer '$W/bin/hang $W/hang-jobs'"
tmux_skip_title
to_grid
pid=$(tmux_child_pid pennywardston)
[ -n "$pid" ] || fail "cannot find the program's process"
tmux_keys -l p
tries=200
while [ ! -s "$W/hang-jobs/group" ] || [ "$(running_in_group "$(cat "$W/hang-jobs/group")")" -lt 3 ]; do
    tries=$((tries - 1)); [ "$tries" -gt 0 ] || fail "the hanging command did not start its sleeps"; sleep 0.05
done
group=$(cat "$W/hang-jobs/group")
tmux_keys C-c
# At once: well before the command's 30 seconds, the end of its group's grace included.
tries=100
while [ -e "/proc/$pid" ] && [ "$tries" -gt 0 ]; do sleep 0.05; tries=$((tries - 1)); done
[ -e "/proc/$pid" ] && fail "Ctrl-C did not end the program while it waited on the command"
tmux_run "echo \"EXIT=\$?\"; stty -a > '$W/stty-after'; echo STTY-SAVED"
tmux_wait_for "EXIT=130" 5 || fail "Ctrl-C did not end the program with status 130"
tmux_wait_for "STTY-SAVED" 5 >/dev/null || fail "the shell did not run stty after Ctrl-C"
cmp -s "$W/stty-before" "$W/stty-after" ||
    fail "Ctrl-C left the terminal modes changed: $(diff "$W/stty-before" "$W/stty-after")"
[ "$(tmux_flag alternate_on)" = 0 ] || fail "Ctrl-C left the alternate screen on"
[ "$(tmux_flag cursor_flag)" = 1 ] || fail "Ctrl-C left the cursor hidden"
tries=100
while [ "$(running_in_group "$group")" -gt 0 ] && [ "$tries" -gt 0 ]; do sleep 0.05; tries=$((tries - 1)); done
[ "$(running_in_group "$group")" = 0 ] || { kill -KILL -- "-$group"; fail "the command's group outlived the program"; }

start "$W/missing" --printer "$W/bin/no-such-printer -d office"
tmux_keys -l p
tmux_wait_for "$NOT_READY" || fail "a command that does not exist did not give the not-ready message"
# Its last words, centred on row 14.
[ "$(tmux_row 14)" = "                    cannot start: No such file or directory" ] ||
    fail "row 14 does not show the command's last words: '$(tmux_row 14)'"
tmux_keys Escape
tmux_wait_for "EXIT=1" 10 || fail "Esc at the printer message did not end the program with status 1"
# The line may be wider than the pane: joined as it was written.
tmux -L "$TMUX_SOCKET" capture-pane -pJ \
    | grep -qxF "pennywardston: printer command $W/bin/no-such-printer: cannot start: No such file or directory" \
    || fail "no line on standard error naming the printer command"
echo "PASS"
