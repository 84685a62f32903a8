#!/usr/bin/env bash
# The real program killed with SIGKILL in the middle of every kind of writing operation: new
# loans (monthly and daily), payments (monthly, extra, daily, one over a spare record left by a
# deleted payment), minimum payment and escrow changes answered yes, a rate change, a deleted
# payment and a deleted loan file.
#
# The kills fall at points of the program's own progress, never after a delay: each operation
# first runs whole from its starting folder under kill_at_change, which lists every change the
# program makes to the folder's files (each write, creation, link, removal, new mode or owner),
# and the folder after it is kept. Then the operation runs again from the same starting folder
# and the program is killed just before its change k, for k the first and the last of every run
# of like changes (the first and the 500th record of a new loan's file, each step of a change
# through the rollback journal); just after its last change; and once at a random earlier key.
# After every kill the folder must be sound (loan_folder_check), load exactly as before the
# operation or as after it (so a payment is there whole or not at all), and the program must
# start in it again and list its loans. Then SIGINT (Ctrl-C), SIGTERM and SIGHUP end the program
# with status 128 + n, the terminal modes as before and a shell that still echoes and runs
# commands.
#
# The whole runs go one after the other, each from the folder the one before left; the kills of
# one operation need only its two folders and its changes, so each operation's kills are a run of
# their own and the runs go side by side (ctest runs the whole runs first, as their fixture).
# Usage: kill_test.sh PROGRAM loan_folder_check kill_at_change STATES whole KEY...
#            each operation whole, its folders and changes kept in STATES; KEY... are the
#            operations' keys as the caller runs them, which must be every operation here
#        kill_test.sh PROGRAM loan_folder_check kill_at_change STATES KEY
#            the kills within operation KEY, from what the whole runs kept in STATES
#        kill_test.sh PROGRAM loan_folder_check kill_at_change STATES signals
#            the signals, in the folder after the last operation
set -u
PROGRAM=$(realpath "$1")
CHECK=$(realpath "$2")
KILL_AT=$(realpath "$3")
KEPT=$4
RUN=$5
shift 5
. "$(dirname "$0")/tmux_helpers.sh"
tmux_require
tmux_start 80 25
tmux -L "$TMUX_SOCKET" set-option -g remain-on-exit on >/dev/null

STATES=$KEPT/states
CHANGES=$KEPT/changes
RUNS=$TMUX_WORKDIR/runs
mkdir -p "$RUNS"

# Where this machine does not allow tracing a program (ptrace), the kills at the program's changes
# cannot be made: the rest runs, and the kills of each operation end as skipped.
TRACE=1
"$KILL_AT" "$TMUX_WORKDIR/probe.log" 0 /bin/true
status=$?
if [ "$status" = 77 ]; then
    TRACE=0
    echo "this machine does not allow tracing a program (ptrace): no kills at the program's changes"
elif [ "$status" != 0 ]; then
    fail "kill_at_change cannot run a program (status $status)"
fi

# A fresh program in FOLDER, in the pane (replacing whatever ran there), past its title. With
# LOG and K it runs under kill_at_change, which lists its changes in LOG and kills it just
# before change K ("K+": just after it; 0: never). PID is the program's own process.
launch() {
    local folder=$1 log=${2:-} k=${3:-}
    if [ -n "$log" ]; then
        tmux -L "$TMUX_SOCKET" respawn-pane -k -c "$folder" "exec '$KILL_AT' '$log' $k '$PROGRAM'"
    else
        tmux -L "$TMUX_SOCKET" respawn-pane -k -c "$folder" "exec '$PROGRAM'"
    fi
    tmux_skip_title
    if [ -n "$log" ]; then PID=$(tmux_child_pid pennywardston); else PID=$(tmux_flag pane_pid); fi
    [ -n "$PID" ] || fail "cannot find the program's process"
}

# Waits until the pane's process has ended (the program, or kill_at_change with it).
wait_dead() {
    local tries=$((${1:-2} * 50))
    while [ "$(tmux_flag pane_dead)" != 1 ] && [ "$tries" -gt 0 ]; do sleep 0.02; tries=$((tries - 1)); done
    [ "$(tmux_flag pane_dead)" = 1 ]
}

kill_now() {
    kill -KILL "$PID" 2>/dev/null
    wait_dead || fail "the program outlived SIGKILL"
}

# An operation is a list of steps of tmux_helpers.sh, from the main menu. The writing comes with
# the last steps; DONE is what the screen shows once it is done; KEY names its run of kills.
# OP_STEPS holds each operation's steps one a line.
declare -a KEYS NAMES DONES OP_STEPS
OPS=0
op() {
    KEYS[OPS]=$1
    NAMES[OPS]=$2
    DONES[OPS]=$3
    shift 3
    OP_STEPS[OPS]=$(printf '%s\n' "$@")
    OPS=$((OPS + 1))
}

# Sets the array named $2 to the steps of operation $1.
op_steps() { mapfile -t "$2" <<<"${OP_STEPS[$1]}"; }

FORM_DONE="IS THE INFORMATION CORRECT?"
tmux_new_loan_steps BOAT_FORM BOAT MONTHLY 15000 8.25 10 300 5/1/21
tmux_new_loan_steps CAR_FORM CAR DAILY 12000 7.5 0 400 6/1/20
OPEN_BOAT=("LOAN SELECTION|pick SELECT A LOAN" "MONTHLY INTEREST|Enter")
OPEN_CAR=("LOAN SELECTION|pick SELECT A LOAN" "|Down" "DAILY INTEREST|Enter")
# A payment is written after a pause of a second, which a key ends (the loan menu ignores an x).
PAY=("PAY EXTRA|pick MAKE A PAYMENT" "MONTH (<RET>|pick MINIMUM PAYMENT" "DAY (<RET>|Enter" "|-l 20" "|Enter" "|-l x")

op new_monthly_loan "new monthly loan" "SELECT A LOAN" "${BOAT_FORM[@]}"
op new_daily_loan "new daily loan" "SELECT A LOAN" "${CAR_FORM[@]}"
op monthly_payment "monthly payment" "TOTAL PAYMENTS             1" "${OPEN_BOAT[@]}" "${PAY[@]}"
op extra_payment "extra payment" "TOTAL PAYMENTS             2" "${OPEN_BOAT[@]}" "PAY EXTRA|pick MAKE A PAYMENT" \
   "PAYMENT (<ESC> TO ABORT)|pick PAY EXTRA" "|-l 1234.56" "MONTH (<RET>|Enter" "DAY (<RET>|Enter" "|-l 20" "|Enter" "|-l x"
op minimum_payment "minimum payment with its escrow" "MINIMUM PAYMENT    350.00" "${OPEN_BOAT[@]}" \
   "PAYMENT (WITH ESCROW):|pick CHANGE MINIMUM PAYMENT" "|-l 350" "SHOULD ESCROW BE CHANGED|Enter" "|-l Y"
op escrow "escrow with its payment" "ESCROW              25.00" "${OPEN_BOAT[@]}" \
   "ESCROW PAYMENT:|pick CHANGE ESCROW" "|-l 25" "SHOULD PAYMENT BE CHANGED|Enter" "|-l Y"
op interest_rate "interest rate" "INTEREST RATE       7.750" "${OPEN_BOAT[@]}" \
   "INTEREST RATE:|pick CHANGE INTEREST RATE" "|-l 7.75" "|Enter"
op delete_last_payment "delete last payment" "TOTAL PAYMENTS             1" "${OPEN_BOAT[@]}" \
   "ARE YOU SURE?|pick DELETE LAST PAYMENT" "|-l Y"
op payment_over_a_spare_record "payment over a spare record" "TOTAL PAYMENTS             2" "${OPEN_BOAT[@]}" "${PAY[@]}"
op daily_payment "daily payment" "TOTAL PAYMENTS             1" "${OPEN_CAR[@]}" "PAY EXTRA|pick MAKE A PAYMENT" \
   "MONTH (<RET>|pick MINIMUM PAYMENT" "DAY (<RET>|Enter" "|-l 3" "|Enter" "|-l x"
op delete_a_loan_file "delete a loan file" "LOAN SELECTION" "LOAN SELECTION|pick SELECT A LOAN" "|Down" "YOU WISH TO DO THIS?|M-d" "|-l Y"

# Runs the first $2 steps of operation $1 (all of them when $2 is not given), or the steps until
# the program has been killed on the way (by kill_at_change).
run_steps() {
    local steps
    op_steps "$1" steps
    tmux_steps --until-dead --what "${NAMES[$1]}: " "${steps[@]:0:${2:-${#steps[@]}}}"
}

# The number of steps of operation $1.
step_count() {
    local steps
    op_steps "$1" steps
    echo "${#steps[@]}"
}

copy_folder() { rm -rf "$2"; mkdir -p "$2"; cp -a "$1/." "$2/"; }

# The change of line $2 of a change list, without its number ("pwrite64 BOAT.MLY").
change_at() { sed -n "${2}p" "$1" | cut -d' ' -f2-; }

# Each operation whole, one after the other: its changes, the folder before it and after it.
whole_runs() {
    local o
    [ "$*" = "${KEYS[*]}" ] || fail "the kill runs are for '$*'; the operations here are '${KEYS[*]}'"
    rm -rf "$KEPT"
    mkdir -p "$STATES/0" "$CHANGES"
    for ((o = 0; o < OPS; o++)); do
        copy_folder "$STATES/$o" "$STATES/$((o + 1))"
        if [ "$TRACE" = 1 ]; then launch "$STATES/$((o + 1))" "$CHANGES/$o" 0; else launch "$STATES/$((o + 1))"; fi
        run_steps "$o"
        tmux_wait_gone "$FORM_DONE" 5 >/dev/null || fail "${NAMES[$o]}: the form stayed"
        tmux_wait_gone "YOU WISH TO DO THIS?" 5 >/dev/null || fail "${NAMES[$o]}: the question stayed"
        tmux_wait_for "${DONES[$o]}" 10 >/dev/null || fail "${NAMES[$o]}: no '${DONES[$o]}' once done"
        kill_now
        "$CHECK" "$STATES/$((o + 1))" >/dev/null || fail "${NAMES[$o]}: the folder after it is unsound"
        cmp -s <(cd "$STATES/$o" && cat -- *.?LY 2>/dev/null) <(cd "$STATES/$((o + 1))" && cat -- *.?LY 2>/dev/null) \
            && fail "${NAMES[$o]}: changed nothing"
        [ "$TRACE" = 0 ] || [ -s "$CHANGES/$o" ] || fail "${NAMES[$o]}: no change of a file was seen"
    done
    echo "whole: $OPS operations, each from the folder the one before left; folders and changes kept in $KEPT"
}

kills=0
as_before=0
as_after=0
rolled_back=0
# After a kill in operation $1: the folder $2 is sound, as before or as after, and the next
# start lists exactly its loans. $3 says where the kill fell. A folder the same to the byte as
# one already started in (the checker has rolled back what the next start rolls back) lists the
# same loans: the program is started once for each.
declare -A STARTED
starts=0
check_after_kill() {
    local o=$1 folder=$2 where=$3 report digest
    kills=$((kills + 1))
    report=$("$CHECK" "$folder") || fail "${NAMES[$o]}, killed $where: $report"
    grep -q '^ROLLED BACK' <<<"$report" && rolled_back=$((rolled_back + 1))
    if "$CHECK" "$folder" --as "$BEFORE" >/dev/null; then
        as_before=$((as_before + 1))
    elif "$CHECK" "$folder" --as "$AFTER" >/dev/null; then
        as_after=$((as_after + 1))
    else
        fail "${NAMES[$o]}, killed $where: neither as before nor as after:
$("$CHECK" "$folder" --as "$AFTER")"
    fi
    digest=$(cd "$folder" && { ls -A; cat -- * .[!.]* 2>/dev/null; } | md5sum)
    if [ -n "${STARTED[$digest]:-}" ]; then
        rm -rf "$folder"
        return 0
    fi
    STARTED[$digest]=1
    starts=$((starts + 1))
    launch "$folder"
    tmux_pick "SELECT A LOAN" || fail "cannot choose SELECT A LOAN after a kill"
    local expected
    expected=$(cd "$folder" && ls -- *.?LY 2>/dev/null | sed 's/\..*//')
    if [ -z "$expected" ]; then
        tmux_wait_for "THERE ARE NO LOANS TO SELECT" 5 >/dev/null || fail "no 'no loans' message after a kill"
    else
        tmux_wait_for "LOAN SELECTION" 5 >/dev/null || fail "no loan list after a kill"
        for name in $expected; do
            tmux_screen | grep -qE "^ {35}$name *\$" || fail "$name is not listed after a kill"
        done
    fi
    kill_now
    rm -rf "$folder"
}

# Killed by kill_at_change just before change K of operation O (just after it for "K+").
kill_at_change() {  # O K
    local o=$1 k=${2%+} folder=$RUNS/$kills log=$RUNS/$kills.changes
    local change where=before
    [ "$2" = "$k" ] || where=after
    change=$(change_at "$OWN_CHANGES" "$k")
    copy_folder "$BEFORE" "$folder"
    launch "$folder" "$log" "$2"
    run_steps "$o"
    wait_dead 10 || fail "${NAMES[$o]}: the program never came to change $k ($change)"
    [ "$(tail -n 1 "$log")" = "$k $change" ] ||
        fail "${NAMES[$o]}: the run went another way than the whole run: change $k is '$(tail -n 1 "$log")', not '$k $change'"
    check_after_kill "$o" "$folder" "$where change $k ($change)"
}

# Killed at once after a random earlier step, wherever the program then is.
kill_at_key() {  # O UPTO
    local o=$1 upto=$2 folder=$RUNS/$kills
    copy_folder "$BEFORE" "$folder"
    launch "$folder"
    run_steps "$o" "$upto"
    kill_now
    check_after_kill "$o" "$folder" "after $upto steps"
}

# The kills within operation $1, from copies of the folders before and after it.
kills_of() {
    local o=$1 k last i
    BEFORE=$TMUX_WORKDIR/before
    AFTER=$TMUX_WORKDIR/after
    OWN_CHANGES=$TMUX_WORKDIR/changes
    [ -d "$STATES/$((o + 1))" ] || fail "no folders of the whole runs in $KEPT: run the whole runs first"
    copy_folder "$STATES/$o" "$BEFORE"
    copy_folder "$STATES/$((o + 1))" "$AFTER"
    if [ "$TRACE" = 1 ]; then
        [ -s "$CHANGES/$o" ] || fail "${NAMES[$o]}: the whole runs kept no changes"
        cp "$CHANGES/$o" "$OWN_CHANGES"
        # The first and the last of every run of like changes, then just after the last change.
        while read -r k; do
            kill_at_change "$o" "$k"
        done < <(cut -d' ' -f2- "$OWN_CHANGES" | awk '
            { change[NR] = $0 }
            END { for (k = 1; k <= NR; k++) if (change[k] != change[k - 1] || change[k] != change[k + 1]) print k }')
        kill_at_change "$o" "$(wc -l <"$OWN_CHANGES")+"
    fi
    # The earlier steps come from one sequence of draws, one for each operation in turn, so each
    # operation is killed at the same step on every run.
    RANDOM=20240611
    for ((i = 0; i < o; i++)); do : $((RANDOM)); done
    last=$(step_count "$o")
    kill_at_key "$o" $((1 + RANDOM % (last - 1)))
    if [ "$TRACE" = 1 ]; then
        [ "$as_after" -gt 0 ] || fail "${NAMES[$o]}: no kill came after a write: the kills prove nothing"
        if grep -q pw-journal "$OWN_CHANGES" && [ "$rolled_back" = 0 ]; then
            fail "${NAMES[$o]}: no kill fell inside its change through the journal"
        fi
    fi
}

# SIGINT (Ctrl-C typed at the terminal), SIGTERM and SIGHUP: status 128 + the signal's number, the
# terminal modes as before, the shell still echoes and runs commands. The program is a command
# line of its own, as an interactive shell drops the rest of a line after a SIGINT.
signals() {
    local signal pid tries code
    [ -d "$STATES/$OPS" ] || fail "no folders of the whole runs in $KEPT: run the whole runs first"
    copy_folder "$STATES/$OPS" "$RUNS/signals"
    for signal in INT TERM HUP; do
        tmux -L "$TMUX_SOCKET" respawn-pane -k -c "$RUNS/signals" \
            "env -i PATH=\"$PATH\" HOME=\"$TMUX_WORKDIR\" TERM=screen-256color LANG=C.UTF-8 HISTFILE=/dev/null PS1='$ ' bash --norc --noprofile"
        tmux_wait_for '$' 5 >/dev/null || fail "no shell for SIG$signal"
        tmux_run "clear; stty -a > ../before.$signal"
        tmux_run "'$PROGRAM'"
        tmux_skip_title
        pid=$(tmux_child_pid pennywardston)
        [ -n "$pid" ] || fail "cannot find the program's process"
        if [ "$signal" = INT ]; then tmux_keys C-c; else kill -"$signal" "$pid"; fi
        tries=100
        while [ -e "/proc/$pid" ] && [ "$tries" -gt 0 ]; do sleep 0.05; tries=$((tries - 1)); done
        [ -e "/proc/$pid" ] && fail "SIG$signal did not end the program"
        tmux_run "echo \"EXIT=\$?\"; stty -a > ../after.$signal; echo STTY-SAVED"
        code=$((128 + $(kill -l "$signal")))
        tmux_wait_for "EXIT=$code" 5 >/dev/null || fail "SIG$signal did not end the program with status $code"
        tmux_wait_for "STTY-SAVED" 5 >/dev/null || fail "the shell did not run stty after SIG$signal"
        cmp -s "$RUNS/before.$signal" "$RUNS/after.$signal" ||
            fail "SIG$signal left the terminal modes changed: $(diff "$RUNS/before.$signal" "$RUNS/after.$signal")"
        [ "$(tmux_flag alternate_on)" = 0 ] || fail "SIG$signal left the alternate screen on"
        [ "$(tmux_flag cursor_flag)" = 1 ] || fail "SIG$signal left the cursor hidden"
        tmux_run "echo SHELL-\$((40 + 2))-ALIVE"
        tmux_wait_for "SHELL-42-ALIVE" 5 >/dev/null || fail "the shell does not run commands after SIG$signal"
        tmux_screen | grep -qF 'echo SHELL-$((40 + 2))-ALIVE' || fail "the shell does not echo after SIG$signal"
        "$CHECK" "$RUNS/signals" >/dev/null || fail "SIG$signal left the folder unsound"
    done
    echo "signals: SIGINT, SIGTERM and SIGHUP ended with 130, 143 and 129 and restored the terminal"
}

case $RUN in
    whole)
        whole_runs "$@"
        ;;
    signals)
        signals
        ;;
    *)
        for ((o = 0; o < OPS; o++)); do [ "${KEYS[o]}" = "$RUN" ] && break; done
        [ "$o" -lt "$OPS" ] || fail "no operation '$RUN'; the operations are: ${KEYS[*]}"
        kills_of "$o"
        if [ "$TRACE" = 0 ]; then
            echo "SKIP: ${NAMES[$o]}: $kills kill at an earlier step passed; the kills at the program's changes need ptrace"
            exit 77
        fi
        echo "kills: $kills SIGKILLs survived in ${NAMES[$o]} ($as_before as before, $as_after as after, $rolled_back rolled back from a journal; $starts folders started in again); nothing lost"
        ;;
esac
echo "PASS"
