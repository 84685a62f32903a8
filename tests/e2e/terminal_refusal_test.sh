#!/usr/bin/env bash
# Terminals the program cannot draw on are refused before anything is drawn: TERM=dumb, a
# terminal description without cursor addressing, one without a way to clear the screen, and an
# unknown type. Each gets exactly one line on standard error and status 1; the terminal shows
# nothing of the program and the folder is left as it was (start-up never ran).
# Usage: terminal_refusal_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
. "$(dirname "$0")/tmux_helpers.sh"
tmux_require
tmux_start 80 25
command -v tic >/dev/null || { echo "SKIP: tic is not installed"; exit 77; }

# Two made-up terminals, each lacking one of the two capabilities the program needs.
TERMINFO_DIR=$TMUX_WORKDIR/terminfo
cat >"$TMUX_WORKDIR/made-up.src" <<'EOF'
nocursor|a terminal that cannot place the cursor,
	cols#80, lines#25, clear=\E[H\E[J, cr=\r, cud1=\n, ind=\n, bel=^G,
noclear|a terminal that cannot clear the screen,
	cols#80, lines#25, cup=\E[%i%p1%d;%p2%dH, cr=\r, cud1=\n, ind=\n, bel=^G,
EOF
tic -x -o "$TERMINFO_DIR" "$TMUX_WORKDIR/made-up.src" || fail "cannot compile the made-up terminals"

FOLDER=$TMUX_WORKDIR/loans
mkdir -p "$FOLDER"
cases=(
    "dumb|pennywardston: the terminal 'dumb' cannot place the cursor or clear the screen"
    "nocursor|pennywardston: the terminal 'nocursor' cannot place the cursor or clear the screen"
    "noclear|pennywardston: the terminal 'noclear' cannot place the cursor or clear the screen"
    "no-such-terminal|pennywardston: the terminal type 'no-such-terminal' is unknown"
)
for case in "${cases[@]}"; do
    type=${case%%|*}
    expected=${case#*|}
    rm -f "$TMUX_WORKDIR/err"
    # The last case's status line would pass for this one's until the screen is cleared.
    tmux_run "clear"
    tmux_wait_gone "EXIT=1" 5 >/dev/null || fail "TERM=$type: the last case's status line stayed"
    tmux_run "clear; cd '$FOLDER'; TERMINFO='$TERMINFO_DIR' TERM=$type '$PROGRAM' 2>'$TMUX_WORKDIR/err'; echo \"EXIT=\$?\"; cd '$TMUX_WORKDIR'"
    # The command line itself holds "EXIT=" until its clear has run: wait for the status line.
    tmux_wait_for "EXIT=1" 10 >/dev/null || fail "TERM=$type: the program did not end with status 1"
    tmux_screen | grep -qx "EXIT=1" || fail "TERM=$type: the exit status was not 1"
    [ "$(wc -l <"$TMUX_WORKDIR/err")" = 1 ] || fail "TERM=$type: standard error is not one line: $(cat "$TMUX_WORKDIR/err")"
    [ "$(cat "$TMUX_WORKDIR/err")" = "$expected" ] || fail "TERM=$type: standard error was '$(cat "$TMUX_WORKDIR/err")'"
    # Nothing was drawn: the screen holds the exit status and the prompt, nothing else.
    [ "$(tmux_screen | grep -cv '^$')" = 2 ] || fail "TERM=$type: something was drawn"
    [ "$(tmux_row 1)" = "EXIT=1" ] || fail "TERM=$type: row 1 is '$(tmux_row 1)'"
    [ "$(tmux_flag alternate_on)" = 0 ] || fail "TERM=$type: the alternate screen is on"
    [ -z "$(ls -A "$FOLDER")" ] || fail "TERM=$type: files left in the folder: $(ls -A "$FOLDER")"
done
echo "PASS"
