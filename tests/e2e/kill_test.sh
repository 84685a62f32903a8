#!/usr/bin/env bash
# The real program killed with SIGKILL in the middle of every kind of writing operation: new
# loans (monthly and daily), payments (monthly, extra, daily, one over a spare record left by a
# deleted payment), minimum payment and escrow changes answered yes, a rate change, a deleted
# payment and a deleted loan file. Each operation is first run whole from its starting folder to
# learn the folder after it; then it is run again from the same folder and killed at a spread of
# moments around its last key (the one that writes) and at a random earlier key. After every
# kill the folder must be sound (loan_folder_check), load exactly as before the operation or as
# after it (so a payment is there whole or not at all), and the program must start in it again
# and list its loans. Then SIGINT (Ctrl-C), SIGTERM and SIGHUP end the program with status
# 128 + n, the terminal modes as before and a shell that still echoes and runs commands.
# Usage: kill_test.sh PATH-TO-pennywardston PATH-TO-loan_folder_check
set -u
PROGRAM=$(realpath "$1")
CHECK=$(realpath "$2")
. "$(dirname "$0")/tmux_helpers.sh"
tmux_require
tmux_start 80 25
tmux -L "$TMUX_SOCKET" set-option -g remain-on-exit on >/dev/null

STATES=$TMUX_WORKDIR/states
RUNS=$TMUX_WORKDIR/runs
mkdir -p "$STATES/0" "$RUNS"
RANDOM=20240611  # the same spread of kill points on every run

# A fresh program in FOLDER, in the pane (replacing whatever ran there), past its title.
launch() {
    tmux -L "$TMUX_SOCKET" respawn-pane -k -c "$1" "exec '$PROGRAM'"
    tmux_wait_for "Brackenvaldholm Presents:" 10 >/dev/null || fail "the program did not start in $1"
    PID=$(tmux_flag pane_pid)
    tmux_keys -l x
    tmux_wait_for "PROGRAM MAIN MENU" 5 >/dev/null || fail "no main menu after the title"
}

kill_now() {
    kill -KILL "$PID" 2>/dev/null
    local tries=100
    while [ "$(tmux_flag pane_dead)" != 1 ] && [ "$tries" -gt 0 ]; do sleep 0.02; tries=$((tries - 1)); done
    [ "$(tmux_flag pane_dead)" = 1 ] || fail "the program outlived SIGKILL"
}

# An operation is a list of steps "WAIT|KEYS": KEYS are tmux send-keys arguments, WAIT the text
# the screen must show afterwards (empty: none). The last step is the one that writes; DONE is
# what the screen shows once it has, WRITE_AFTER how long the program waits before writing.
declare -a NAMES DONES WRITE_AFTERS
declare -A STEPS
OPS=0
op() {
    NAMES[OPS]=$1
    DONES[OPS]=$2
    WRITE_AFTERS[OPS]=$3
    shift 3
    local i=0
    for step in "$@"; do STEPS[$OPS,$i]=$step; i=$((i + 1)); done
    STEPS[$OPS,count]=$i
    OPS=$((OPS + 1))
}

FORM_DONE="IS THE INFORMATION CORRECT?"
new_loan_steps() {  # NAME KIND BALANCE RATE ESCROW PAYMENT DATE
    local steps=("ENTER THE NAME OF YOUR LOAN|Down Enter" "|-l $1" "|Enter" "|-l $2" "|Enter" "|-l $3" "|Enter"
                 "|-l $4" "|Enter" "|-l $5" "|Enter" "|-l $6" "|Enter" "|-l $7" "$FORM_DONE|Enter" "|-l Y")
    printf '%s\n' "${steps[@]}"
}
mapfile -t boat < <(new_loan_steps BOAT MONTHLY 15000 8.25 10 300 5/1/21)
mapfile -t car < <(new_loan_steps CAR DAILY 12000 7.5 0 400 6/1/20)
OPEN_BOAT=("LOAN SELECTION|Enter" "MONTHLY INTEREST|Enter")
OPEN_CAR=("LOAN SELECTION|Enter" "|Down" "DAILY INTEREST|Enter")
PAY=("PAY EXTRA|Down Enter" "MONTH (<RET>|Enter" "DAY (<RET>|Enter" "|-l 20" "|Enter")

op "new monthly loan" "SELECT A LOAN" 0 "${boat[@]}"
op "new daily loan" "SELECT A LOAN" 0 "${car[@]}"
op "monthly payment" "TOTAL PAYMENTS             1" 0 "${OPEN_BOAT[@]}" "${PAY[@]}"
op "extra payment" "TOTAL PAYMENTS             2" 0 "${OPEN_BOAT[@]}" "PAY EXTRA|Down Enter" \
   "PAYMENT (<ESC> TO ABORT)|Down Enter" "|-l 1234.56" "MONTH (<RET>|Enter" "DAY (<RET>|Enter" "|-l 20" "|Enter"
op "minimum payment with its escrow" "MINIMUM PAYMENT    350.00" 0 "${OPEN_BOAT[@]}" \
   "PAYMENT (WITH ESCROW):|Down Down Enter" "|-l 350" "SHOULD ESCROW BE CHANGED|Enter" "|-l Y"
op "escrow with its payment" "ESCROW              25.00" 0 "${OPEN_BOAT[@]}" \
   "ESCROW PAYMENT:|Down Down Down Enter" "|-l 25" "SHOULD PAYMENT BE CHANGED|Enter" "|-l Y"
op "interest rate" "INTEREST RATE       7.750" 0 "${OPEN_BOAT[@]}" \
   "INTEREST RATE:|Down Down Down Down Enter" "|-l 7.75" "|Enter"
op "delete last payment" "TOTAL PAYMENTS             1" 3 "${OPEN_BOAT[@]}" \
   "ARE YOU SURE?|Down Down Down Down Down Enter" "|-l Y"
op "payment over a spare record" "TOTAL PAYMENTS             2" 0 "${OPEN_BOAT[@]}" "${PAY[@]}"
op "daily payment" "TOTAL PAYMENTS             1" 0 "${OPEN_CAR[@]}" "PAY EXTRA|Down Enter" \
   "MONTH (<RET>|Enter" "DAY (<RET>|Enter" "|-l 3" "|Enter"
op "delete a loan file" "LOAN SELECTION" 0 "LOAN SELECTION|Enter" "|Down" "YOU WISH TO DO THIS?|M-d" "|-l Y"

# Runs the steps of operation $1 up to (not including) step $2.
run_steps() {
    local op=$1 upto=$2 i step wait keys
    for ((i = 0; i < upto; i++)); do
        step=${STEPS[$op,$i]}
        wait=${step%%|*}
        keys=${step#*|}
        # shellcheck disable=SC2086
        tmux_keys $keys
        if [ -n "$wait" ]; then
            tmux_wait_for "$wait" 5 >/dev/null || fail "${NAMES[$op]}: no '$wait' after step $i ($keys)"
        fi
    done
}

copy_folder() { rm -rf "$2"; mkdir -p "$2"; cp -a "$1/." "$2/"; }

# 1. Each operation whole: the folder before it and after it.
for ((o = 0; o < OPS; o++)); do
    copy_folder "$STATES/$o" "$STATES/$((o + 1))"
    launch "$STATES/$((o + 1))"
    run_steps "$o" "${STEPS[$o,count]}"
    tmux_wait_gone "$FORM_DONE" 5 >/dev/null || fail "${NAMES[$o]}: the form stayed"
    tmux_wait_gone "YOU WISH TO DO THIS?" 5 >/dev/null || fail "${NAMES[$o]}: the question stayed"
    tmux_wait_for "${DONES[$o]}" 10 >/dev/null || fail "${NAMES[$o]}: no '${DONES[$o]}' once done"
    kill_now
    "$CHECK" "$STATES/$((o + 1))" >/dev/null || fail "${NAMES[$o]}: the folder after it is unsound"
    cmp -s <(cd "$STATES/$o" && cat -- *.?LY 2>/dev/null) <(cd "$STATES/$((o + 1))" && cat -- *.?LY 2>/dev/null) \
        && fail "${NAMES[$o]}: changed nothing"
done

# 2. The kills. Delays after the writing key, in seconds beyond the operation's own wait.
DELAYS=(0 0.005 0.03)
kills=0
as_before=0
as_after=0
rolled_back=0
kill_and_check() {  # OP UPTO DELAY
    local o=$1 upto=$2 delay=$3 folder=$RUNS/$kills
    copy_folder "$STATES/$o" "$folder"
    launch "$folder"
    run_steps "$o" "$upto"
    sleep "$delay"
    kill_now
    kills=$((kills + 1))
    local report
    report=$("$CHECK" "$folder") || fail "${NAMES[$o]}, killed after $upto steps and ${delay}s: $report"
    grep -q '^ROLLED BACK' <<<"$report" && rolled_back=$((rolled_back + 1))
    if "$CHECK" "$folder" --as "$STATES/$o" >/dev/null; then
        as_before=$((as_before + 1))
    elif "$CHECK" "$folder" --as "$STATES/$((o + 1))" >/dev/null; then
        as_after=$((as_after + 1))
    else
        fail "${NAMES[$o]}, killed after $upto steps and ${delay}s: neither as before nor as after:
$("$CHECK" "$folder" --as "$STATES/$((o + 1))")"
    fi
    # The next start takes the folder and lists exactly its loans.
    launch "$folder"
    tmux_keys Enter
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

for ((o = 0; o < OPS; o++)); do
    last=${STEPS[$o,count]}
    for delay in "${DELAYS[@]}"; do
        kill_and_check "$o" "$last" "$(awk -v a="${WRITE_AFTERS[$o]}" -v b="$delay" 'BEGIN { print a + b }')"
    done
    # And once at some earlier key, where nothing may have been written.
    kill_and_check "$o" $((1 + RANDOM % (last - 1))) 0
done
[ "$as_after" -gt 0 ] || fail "no kill came after a write: the kills are too early to prove anything"

# 3. SIGINT (Ctrl-C typed at the terminal), SIGTERM and SIGHUP: status 128 + the signal's number,
#    the terminal modes as before, the shell still echoes and runs commands. The program is a
#    command line of its own, as an interactive shell drops the rest of a line after a SIGINT.
copy_folder "$STATES/$OPS" "$RUNS/signals"
for signal in INT TERM HUP; do
    tmux -L "$TMUX_SOCKET" respawn-pane -k -c "$RUNS/signals" \
        "env -i PATH=\"$PATH\" HOME=\"$TMUX_WORKDIR\" TERM=screen-256color LANG=C.UTF-8 HISTFILE=/dev/null PS1='$ ' bash --norc --noprofile"
    tmux_wait_for '$' 5 >/dev/null || fail "no shell for SIG$signal"
    tmux_run "clear; stty -a > ../before.$signal"
    tmux_run "'$PROGRAM'"
    tmux_wait_for "Brackenvaldholm Presents:" 10 >/dev/null || fail "the program did not start for SIG$signal"
    tmux_keys -l x
    tmux_wait_for "PROGRAM MAIN MENU" 5 >/dev/null || fail "no main menu for SIG$signal"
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

echo "kills: $kills SIGKILLs survived over $OPS operations ($as_before as before, $as_after as after, $rolled_back rolled back from a journal); SIGINT, SIGTERM and SIGHUP ended with 130, 143 and 129 and restored the terminal; nothing lost"
echo "PASS"
