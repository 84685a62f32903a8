#!/usr/bin/env bash
# The bash completion, in a folder holding the loan HOUSE.MLY, the folder "loans" (CAR.MLY,
# CAR.DLY, BOAT.MLY) and the folder "-odd" (VAN.MLY), beside files that are not loans. First the
# completion function driven directly, a table of command lines (COMP_WORDS as bash splits them,
# the word completed) and the exact replies; then, where tmux is installed, a real bash in which
# Tab is typed: "pennywardston --exp<Tab>" becomes "--export", "--export H<Tab>" "HOUSE". The
# loans come from the FOLDER on the line, else from PENNYWARDSTON_FOLDER, else the current folder.
# Usage: bash_completion_test.sh PATH-TO-pennywardston.bash
set -u
SCRIPT=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pennywardston-completion-XXXXXX")
trap 'rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

# What a loan file holds does not matter to the completion: only its name.
folder_of_loans() {
    mkdir -p "$1/loans" "$1/-odd" "$1/bin"
    touch "$1/HOUSE.MLY" "$1/notes.mly" "$1/TOOLONGNAME.MLY" "$1/LIST.DIR" \
          "$1/loans/CAR.MLY" "$1/loans/CAR.DLY" "$1/loans/BOAT.MLY" "$1/-odd/VAN.MLY"
    printf '#!/bin/sh\nexec lp -d office\n' >"$1/bin/lp-office" && chmod +x "$1/bin/lp-office"
}
folder_of_loans "$WORK"
cd "$WORK"

# CWORD|REPLIES, sorted|COMP_WORDS (words as the shell reads them)
rows=$(cat <<'TABLE'
1|--export|pennywardston --exp
1|--balance --check --columns --daily --date --dry-run --escrow --every --export --from --help --html --import --list --new --payment --payoff --printer --rate --reconcile --schedule --skip --through --to --version --year|pennywardston --
1|--balance --check --columns --daily --date --dry-run --escrow --every --export --from --help --html --import --list --new --payment --payoff --printer --rate --reconcile --schedule --skip --through --to --version --year -V -h|pennywardston -
1|--check --columns|pennywardston --c
1|--check|pennywardston --ch
1||pennywardston --bogus
2|HOUSE|pennywardston --export H
2|HOUSE|pennywardston --export h
2|HOUSE|pennywardston --export ''
2|HOUSE|pennywardston --exp h
2|HOUSE|pennywardston --schedule H
2|HOUSE|pennywardston --sch H
3|HOUSE|pennywardston --export = h
2|HOUSE|pennywardston --export =
1|--export=HOUSE|pennywardston --export=h
1|--sch=HOUSE|pennywardston --sch=
2||pennywardston --export X
2|-odd bin loans|pennywardston --check ''
3|BOAT CAR.DLY CAR.MLY|pennywardston loans --export ''
2|CAR.DLY CAR.MLY|pennywardston --export C loans
2|CAR.MLY|pennywardston --export car.m loans
3|CAR.DLY CAR.MLY|pennywardston --export = c loans
2|VAN|pennywardston --export '' -- -odd
3|-odd|pennywardston --check -- -
3||pennywardston -- --export ''
1|loans|pennywardston l
3|loans|pennywardston --export HOUSE l
2||pennywardston loans ''
2|lp-office|pennywardston --printer lp-off
3|lp-office|pennywardston --printer = lp-off
2|HOUSE|pennywardston --html H
2|HOUSE|pennywardston --imp h
4||pennywardston --html HOUSE --payment ''
4|14-days half-month month|pennywardston --schedule HOUSE --every ''
4||pennywardston --new CAR --balance ''
3||pennywardston --payoff HOUSE ''
4|-odd bin loans|pennywardston --payoff HOUSE 03/01/27 ''
2|HOUSE|pennywardston --payoff H
3|HOUSE|pennywardston --year 2026 H
3|loans|pennywardston --year 2026 l
4|-odd bin loans|pennywardston --year 2026 HOUSE ''
4||pennywardston --import HOUSE --columns ''
3|-odd HOUSE.MLY LIST.DIR TOOLONGNAME.MLY bin loans notes.mly|pennywardston --import HOUSE ''
3|loans|pennywardston --reconcile HOUSE lo
4|-odd bin loans|pennywardston --import HOUSE statement.csv ''
2|BOAT CAR.DLY CAR.MLY|pennywardston --reconcile '' statement.csv loans
3|BOAT CAR.DLY CAR.MLY|pennywardston statement.csv --import '' loans
TABLE
)
PATH=$WORK/bin:$PATH
# shellcheck source=/dev/null
. "$SCRIPT"
[ "$(complete -p pennywardston)" = "complete -F _pennywardston pennywardston" ] \
    || fail "the script registers '$(complete -p pennywardston 2>&1)'"
while IFS='|' read -r cword expected words; do
    eval "COMP_WORDS=($words)"
    COMP_CWORD=$cword
    COMPREPLY=()
    _pennywardston
    got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' ')
    [ "$got" = "$expected" ] || fail "$words (word $cword): the replies are '$got', expected '$expected'"
    echo "ok: $words (word $cword) -> ${expected:-nothing}"
done <<<"$rows"

# PENNYWARDSTON_FOLDER|CWORD|REPLIES, sorted|COMP_WORDS: the variable's loans where the line names
# no folder; an empty variable is the current folder.
rows=$(cat <<'TABLE'
loans|2|BOAT CAR.DLY CAR.MLY|pennywardston --export ''
loans|2|CAR.MLY|pennywardston --schedule car.m
loans|2|BOAT CAR.DLY CAR.MLY|pennywardston --import '' statement.csv
loans|2|HOUSE|pennywardston --export '' .
loans|3|HOUSE|pennywardston . --html ''
loans|2|VAN|pennywardston --export '' -- -odd
-odd|2|VAN|pennywardston --export ''
|2|HOUSE|pennywardston --export ''
TABLE
)
while IFS='|' read -r variable cword expected words; do
    eval "COMP_WORDS=($words)"
    COMP_CWORD=$cword
    COMPREPLY=()
    PENNYWARDSTON_FOLDER=$variable _pennywardston
    got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' ')
    [ "$got" = "$expected" ] \
        || fail "PENNYWARDSTON_FOLDER='$variable' $words (word $cword): the replies are '$got', expected '$expected'"
    echo "ok: PENNYWARDSTON_FOLDER='$variable' $words (word $cword) -> ${expected:-nothing}"
done <<<"$rows"

# A real bash, Tab typed.
if command -v tmux >/dev/null 2>&1; then
    . "$HERE/../e2e/tmux_helpers.sh"
    tmux_start 100 10
    trap 'tmux_cleanup; rm -rf "$WORK"' EXIT
    folder_of_loans "$TMUX_WORKDIR"
    tmux_run ". '$SCRIPT'; clear"
    tmux_wait_gone "clear" || fail "the completion was not loaded"
    tmux_keys -l "pennywardston --exp"
    tmux_keys Tab
    tmux_wait_for '$ pennywardston --export' || fail "--exp<Tab> did not complete to --export"
    tmux_keys -l "H"
    tmux_keys Tab
    tmux_wait_for '$ pennywardston --export HOUSE' || fail "--export H<Tab> did not complete to HOUSE"
    tmux_keys C-u
    tmux_keys -l "pennywardston --schedule h"
    tmux_keys Tab
    tmux_wait_for '$ pennywardston --schedule HOUSE' || fail "--schedule h<Tab> did not complete to HOUSE"
    tmux_keys C-u
    tmux_run "export PENNYWARDSTON_FOLDER=loans; clear"
    tmux_wait_gone "clear" || fail "PENNYWARDSTON_FOLDER was not set"
    tmux_keys -l "pennywardston --export b"
    tmux_keys Tab
    tmux_wait_for '$ pennywardston --export BOAT' || fail "--export b<Tab> did not complete to BOAT of PENNYWARDSTON_FOLDER"
    echo "ok: Tab in a real bash"
else
    echo "tmux is not installed: Tab in a real bash not tried"
fi
echo "PASS"
