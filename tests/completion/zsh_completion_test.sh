#!/usr/bin/env bash
# The zsh completion in a real zsh (in tmux), in a folder holding the loan HOUSE.MLY and the
# folder "loans" (CAR.MLY, CAR.DLY, BOAT.MLY): Tab completes "--exp" to "--export=", a loan name
# from what is typed in either case, a name two loans share to what they have in common, and
# "--ch" to "--check"; for --import and --reconcile a FILE first and the folder after it; the loans
# of PENNYWARDSTON_FOLDER where the line names no folder. Skipped (77) where zsh or tmux is not installed.
# Usage: zsh_completion_test.sh PATH-TO-_pennywardston
set -u
SCRIPT=$(realpath "$1")
. "$(dirname "$0")/../e2e/tmux_helpers.sh"
if ! command -v zsh >/dev/null 2>&1; then
    echo "SKIP: zsh is not installed"
    exit 77
fi
tmux_start 100 10
mkdir "$TMUX_WORKDIR/loans"
touch "$TMUX_WORKDIR/HOUSE.MLY" "$TMUX_WORKDIR/notes.mly" \
      "$TMUX_WORKDIR/loans/CAR.MLY" "$TMUX_WORKDIR/loans/CAR.DLY" "$TMUX_WORKDIR/loans/BOAT.MLY"

# A zsh of no start-up files, the script on its function path before its own; its prompt
# "zsh%> " is not in the command line that sets it, so the wait sees zsh itself.
tmux_run "exec env PS1='zsh%%> ' zsh -f"
tmux_wait_for "zsh%>" || fail "zsh did not start"
tmux_run "fpath=('$(dirname "$SCRIPT")' \$fpath); autoload -Uz compinit; compinit -u -D; clear"
tmux_wait_gone "compinit" || fail "compinit did not run"

# type WORDS, Tab, wait for the line to read EXPECTED, then clear the line
complete_to() {
    tmux_keys -l "$1"
    tmux_keys Tab
    tmux_wait_for "zsh%> $2" || fail "'$1<Tab>' did not become '$2'"
    tmux_keys C-u
    tmux_wait_gone "zsh%> $2" || fail "the line was not cleared after '$2'"
    echo "ok: $1<Tab> -> $2"
}
complete_to "pennywardston --exp" "pennywardston --export="
complete_to "pennywardston --export=H" "pennywardston --export=HOUSE"
complete_to "pennywardston --schedule h" "pennywardston --schedule HOUSE"
complete_to "pennywardston loans --export B" "pennywardston loans --export BOAT"
complete_to "pennywardston loans --export c" "pennywardston loans --export CAR."
complete_to "pennywardston --ch" "pennywardston --check"
complete_to "pennywardston --ht" "pennywardston --html="
complete_to "pennywardston --import HOUSE no" "pennywardston --import HOUSE notes.mly"
complete_to "pennywardston --reconcile HOUSE notes.mly lo" "pennywardston --reconcile HOUSE notes.mly loans/"
complete_to "pennywardston --payoff h" "pennywardston --payoff HOUSE"
complete_to "pennywardston --payoff HOUSE 03/01/27 lo" "pennywardston --payoff HOUSE 03/01/27 loans/"
complete_to "pennywardston --schedule HOUSE --every=ha" "pennywardston --schedule HOUSE --every=half-month"
tmux_run "export PENNYWARDSTON_FOLDER=loans; clear"
tmux_wait_gone "PENNYWARDSTON_FOLDER" || fail "PENNYWARDSTON_FOLDER was not set"
complete_to "pennywardston --export b" "pennywardston --export BOAT"
complete_to "pennywardston . --export h" "pennywardston . --export HOUSE"
tmux_run "PENNYWARDSTON_FOLDER=; clear"
tmux_wait_gone "PENNYWARDSTON_FOLDER" || fail "PENNYWARDSTON_FOLDER was not emptied"
complete_to "pennywardston --export h" "pennywardston --export HOUSE"
complete_to "pennywardston --year 2026 h" "pennywardston --year 2026 HOUSE"
complete_to "pennywardston --year 2026 HOUSE lo" "pennywardston --year 2026 HOUSE loans/"
echo "PASS"
