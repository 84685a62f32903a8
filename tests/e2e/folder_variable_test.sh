#!/usr/bin/env bash
# PENNYWARDSTON_FOLDER: the folder the program and its tasks work in when the command line names
# none. The program started in an empty folder shows the variable's loans and holds the
# variable's folder locked; FOLDER on the command line wins; a task reads the variable's folder,
# an empty variable is the current folder. A variable naming a folder that cannot be opened is
# one line on standard error naming the variable, status 1, the terminal left alone. A folder
# given in place of a loan's name is said to be one, with the command to give.
# Usage: folder_variable_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
HERE=$(cd "${BASH_SOURCE[0]%/*}" && pwd)
. "$HERE/tmux_helpers.sh" || { echo "FAIL: cannot load tmux_helpers.sh"; exit 1; }
. "$HERE/loan_file.sh" || { echo "FAIL: cannot load loan_file.sh"; exit 1; }
tmux_require
tmux_start 80 25
START=$TMUX_WORKDIR/start      # where the program is started: no loans
LOANS=$TMUX_WORKDIR/loans      # PENNYWARDSTON_FOLDER: HOUSE
OTHER=$TMUX_WORKDIR/other      # a FOLDER on the command line: CAR
mkdir "$START" "$LOANS" "$OTHER"
loan_file >"$LOANS/HOUSE.MLY"
loan_file >"$OTHER/CAR.MLY"
# A short command line that fits one row.
ln -s "$PROGRAM" "$TMUX_WORKDIR/pennywardston"
OUT=$TMUX_WORKDIR/out
ERR=$TMUX_WORKDIR/err

# Runs the program with ARGUMENTS in START, with standard output and error in OUT and ERR;
# STATUS is its exit status.
task() { (cd "$START" && "$PROGRAM" "$@" >"$OUT" 2>"$ERR" </dev/null); STATUS=$?; }

expect_task() {  # WHAT STATUS STDOUT STDERR
    [ "$STATUS" = "$2" ] || fail "$1: status $STATUS, not $2 (stderr: $(cat "$ERR"))"
    [ "$(cat "$OUT")" = "$3" ] || fail "$1: standard output is '$(cat "$OUT")'"
    [ "$(cat "$ERR")" = "$4" ] || fail "$1: standard error is '$(cat "$ERR")'"
}

# The full-screen program, started without a folder: the variable's loan, the variable's lock.
tmux_run "export PENNYWARDSTON_FOLDER=$LOANS"
tmux_start_program "$START"
tmux_steps --what "PENNYWARDSTON_FOLDER: " "LOAN SELECTION|Enter"
[ "$(tmux_row 3)" = "                                   HOUSE" ] || fail "the loan list's row 3 is '$(tmux_row 3)'"
PID=$(tmux_child_pid pennywardston)
"$PROGRAM" "$LOANS" </dev/null >"$OUT" 2>"$ERR"; status=$?
[ "$status" = 1 ] && grep -q "^pennywardston: another pennywardston is working in this folder (process $PID)" "$ERR" \
    || fail "a second start in the variable's folder ended with $status: $(cat "$ERR")"
tmux_steps --what "PENNYWARDSTON_FOLDER: " "PROGRAM MAIN MENU|Escape" "EXIT=0|Escape"
[ -z "$(ls -A "$START")" ] || fail "the folder it was started in got: $(ls -A "$START")"
[ "$(ls -A "$LOANS")" = HOUSE.MLY ] || fail "the variable's folder holds: $(ls -A "$LOANS")"

# FOLDER wins over the variable.
tmux_start_program "$START" "$OTHER"
tmux_steps --what "FOLDER: " "LOAN SELECTION|Enter"
[ "$(tmux_row 3)" = "                                   CAR" ] || fail "with FOLDER the loan list's row 3 is '$(tmux_row 3)'"
tmux_steps --what "FOLDER: " "PROGRAM MAIN MENU|Escape" "EXIT=0|Escape"

# The tasks.
export PENNYWARDSTON_FOLDER=$LOANS
task --check
expect_task "--check" 0 "HOUSE.MLY: ok (0 payments, balance 120000.00)" ""
task --export house
expect_task "--export" 0 $'number,date,payment,principal,interest,escrow,balance,rate_percent\r\n0,2019-03-15,,,,,120000.00,\r' ""
task --check "$OTHER"
expect_task "--check FOLDER" 0 "CAR.MLY: ok (0 payments, balance 120000.00)" ""
PENNYWARDSTON_FOLDER= task --check
expect_task "an empty PENNYWARDSTON_FOLDER" 0 "no loan files in $START" ""
unset PENNYWARDSTON_FOLDER
task --check
expect_task "without PENNYWARDSTON_FOLDER" 0 "no loan files in $START" ""

# A variable naming no folder: refused before anything else, FOLDER still wins.
PENNYWARDSTON_FOLDER=$TMUX_WORKDIR/lons task --check
expect_task "a variable naming nothing" 1 "" \
    "pennywardston: cannot work in $TMUX_WORKDIR/lons (named by PENNYWARDSTON_FOLDER): No such file or directory"
PENNYWARDSTON_FOLDER=$LOANS/HOUSE.MLY task --export HOUSE
expect_task "a variable naming a file" 1 "" \
    "pennywardston: cannot work in $LOANS/HOUSE.MLY (named by PENNYWARDSTON_FOLDER): Not a directory"
PENNYWARDSTON_FOLDER=$TMUX_WORKDIR/lons task --check "$OTHER"
expect_task "FOLDER beside a variable naming nothing" 0 "CAR.MLY: ok (0 payments, balance 120000.00)" ""

# ... and the full-screen program leaves the terminal as it was.
tmux_window "$START"
tmux_record_output "$TMUX_WORKDIR/bytes"
COMMAND='stty -a >../b; PENNYWARDSTON_FOLDER=../lons ../pennywardston; echo "EXIT=$?"; stty -a >../a'
tmux_run "$COMMAND"
tmux_wait_for "EXIT=1" >/dev/null || fail "the program with a variable naming nothing did not end with status 1"
# The screen's lines as written, rows a long line wraps onto joined again: the command, the
# refusal, the status.
joined=$(tmux -L "$TMUX_SOCKET" capture-pane -p -J | sed -n 1,3p)
[ "$joined" = "\$ $COMMAND
pennywardston: cannot work in ../lons (named by PENNYWARDSTON_FOLDER): No such file or directory
EXIT=1" ] || fail "the terminal shows: $joined"
[ "$(tmux_flag alternate_on)" = 0 ] || fail "the refused program took the alternate screen"
tmux_poll 5 grep -qaF "EXIT=1" "$TMUX_WORKDIR/bytes" || fail "the recording never got the end"
! grep -qaF $'\e[?1049h' "$TMUX_WORKDIR/bytes" || fail "the refused program switched to the alternate screen"
cmp -s "$TMUX_WORKDIR/b" "$TMUX_WORKDIR/a" || fail "the terminal modes changed: $(diff "$TMUX_WORKDIR/b" "$TMUX_WORKDIR/a")"

# A folder in place of the loan's name, from where the program was started; one named with a
# dash is given again after "--". A loan of the working folder stays a loan, a folder of the
# same name beside it or not.
mkdir "$START/-cars" "$START/HOUSE"
loan_file >"$START/-cars/VAN.MLY"
task --export "$OTHER"
expect_task "--export FOLDER" 2 "" \
    "pennywardston: $OTHER is a folder, not a loan; it holds CAR (give one: pennywardston --export CAR $OTHER)"
task --export -cars
expect_task "--export -cars" 2 "" \
    "pennywardston: -cars is a folder, not a loan; it holds VAN (give one: pennywardston --export VAN -- -cars)"
task --export VAN -- -cars
[ "$STATUS" = 0 ] || fail "the command given again ended with $STATUS: $(cat "$ERR")"
# The command given again keeps the other options: a dry run stays a dry run.
printf 'date,payment\n2019-04-15,1050.00\n' >"$START/lender.csv"
task --import "$OTHER" lender.csv --dry-run
expect_task "--import FOLDER FILE --dry-run" 2 "" \
    "pennywardston: $OTHER is a folder, not a loan; it holds CAR (give one: pennywardston --import CAR lender.csv --dry-run $OTHER)"
task --import CAR lender.csv --dry-run "$OTHER"
[ "$STATUS" = 0 ] || fail "the dry run given again ended with $STATUS: $(cat "$ERR")"
cmp -s "$OTHER/CAR.MLY" <(loan_file) || fail "the dry run given again wrote CAR.MLY"
task --schedule HOUSE "$LOANS"
[ "$STATUS" = 0 ] || fail "a loan beside a folder of its name ended with $STATUS: $(cat "$ERR")"
echo "PASS"
