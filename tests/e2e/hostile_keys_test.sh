#!/usr/bin/env bash
# Hostile input on the real terminal, all in the new loan form: a paste of thousands of
# characters (letters, digits, punctuation, UTF-8 text, control characters without a meaning)
# into a field, unknown escape sequences and UTF-8 between the keys of a value typed in one
# burst, and a resize to 60 x 20 and back in the middle of a field. The program must keep the
# real keys in their order, ignore the rest, redraw the whole form after the resize with what
# was typed, and write exactly the loan file a clean run of the same values writes.
# Usage: hostile_keys_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
. "$(dirname "$0")/tmux_helpers.sh"
tmux_require
tmux_start 80 25

paste_file() {  # FILE: pasted into the program as it stands, no line-end translation
    tmux -L "$TMUX_SOCKET" load-buffer "$1" && tmux -L "$TMUX_SOCKET" paste-buffer -d -r
}

start_in() {  # FOLDER: the program there, at its main menu
    mkdir -p "$1"
    tmux_start_program "$1"
}

quit() {
    tmux_keys Escape
    tmux_wait_for "EXIT=0" 10 >/dev/null || fail "the program did not end with status 0"
}

finish() {  # the form's question answered, and the program ended
    tmux_wait_for "IS THE INFORMATION CORRECT?" 5 >/dev/null || fail "the form did not reach its question"
    tmux_keys -l Y
    tmux_wait_gone "IS THE INFORMATION CORRECT?" 5 >/dev/null || fail "Y was not taken"
    tmux_wait_for "PROGRAM MAIN MENU" 5 >/dev/null || fail "no main menu after the new loan"
    quit
}

# The clean run: the values typed plainly.
start_in "$TMUX_WORKDIR/clean"
tmux_new_loan BOAT MONTHLY 15000 8.25 10 300 5/1/21
quit
[ -f "$TMUX_WORKDIR/clean/BOAT.MLY" ] || fail "the clean run wrote no BOAT.MLY"

# The hostile run.
start_in "$TMUX_WORKDIR/hostile"
tmux_steps "ENTER THE NAME OF YOUR LOAN|pick START A NEW LOAN"
# 1. 4,000 pasted characters into the name, then Backspace enough to clear what it kept.
junk=$TMUX_WORKDIR/junk
controls=$(printf '\001\002\004\005\006\007\013\014\016\020\022\024\025\027\030\031\035\036\037')
: >"$junk"
for ((i = 0; i < 160; i++)); do printf '7a.Q/ 3,$-9%s%s' 'é€ü' "$controls" >>"$junk"; done
[ "$(wc -c <"$junk")" -ge 4000 ] || fail "the paste is too short"
paste_file "$junk"
printf '\177%.0s' $(seq 40) >"$TMUX_WORKDIR/rubout"
paste_file "$TMUX_WORKDIR/rubout"
tmux_keys -l BOAT
tmux_keys Enter
tmux_wait_for "ENTER 'MONTHLY' OR 'DAILY'" 5 >/dev/null || fail "the name was not taken after the paste"
[ "$(tmux_row 5)" = "│NAME OF LOAN (8 CHARACTERS MAX) │         BOAT │" ] || fail "the name row shows '$(tmux_row 5)'"

# 2. UTF-8, control characters and unknown escape sequences between the keys of each value, all
#    in one burst: only the real keys count, in their order.
burst=$TMUX_WORKDIR/burst
printf 'M\033[1;9XO\303\251N\033[99~T\001H\342\202\254L\033[200~Y\r' >"$burst"
paste_file "$burst"
tmux_wait_for "      MONTHLY " 5 >/dev/null || fail "MONTHLY was not taken from the burst"

# 3. A resize to 60 x 20 and back in the middle of the balance: a key typed while too small is
#    dropped; the whole form comes back with what was typed.
tmux_keys -l 150
tmux_wait_for '$150' 5 >/dev/null || fail "the balance did not take 150"
tmux -L "$TMUX_SOCKET" resize-window -x 60 -y 20
tmux_wait_for "PENNYWARDSTON NEEDS A TERMINAL OF AT LEAST 80 x 24" 5 >/dev/null || fail "no message on a small terminal"
program=$(tmux_child_pid pennywardston)
[ -n "$program" ] || fail "no pennywardston process under the shell"
read_so_far=$(tmux_read_count "$program")
tmux_keys -l 9
tmux_wait_read "$program" "$read_so_far" || fail "the key typed at the size message was not read"
tmux -L "$TMUX_SOCKET" resize-window -x 80 -y 25
tmux_wait_for "NEW LOAN ENTRY" 5 >/dev/null || fail "the form did not come back after the resize"
after_resize=$(tmux_screen)
grep -qF "│NAME OF LOAN (8 CHARACTERS MAX) │         BOAT │" <<<"$after_resize" || fail "the name is not redrawn"
grep -qF "│MONTHLY OR DAILY INTEREST       │      MONTHLY │" <<<"$after_resize" || fail "the kind is not redrawn"
grep -qF "<ESC> TO ABORT NEW LOAN" <<<"$after_resize" || fail "the hint is not redrawn"
grep -qF "└────────────────────────────────┴──────────────┘" <<<"$after_resize" || fail "the box is not redrawn"
balance_row=$(tmux_row 7)
grep -q "150" <<<"$balance_row" || fail "the balance typed before the resize is lost: '$balance_row'"
grep -q "1509" <<<"$balance_row" && fail "a key typed at the size message reached the form: '$balance_row'"
tmux_keys -l 00
tmux_keys Enter
tmux_wait_for "   \$15,000.00 │" 5 >/dev/null || fail "the balance is not 15,000.00"

# 4. The rest with a paste of 3,000 digits into the rate first (cleared again), and junk between
#    the real keys typed in one burst.
printf '9%.0s' $(seq 3000) >"$TMUX_WORKDIR/digits"
paste_file "$TMUX_WORKDIR/digits"
paste_file "$TMUX_WORKDIR/rubout"
printf '8\033[1;9X.\0012\303\2515\r1\033[99~0\r3\03700\r5/\007\033[99~1/21\r' >"$burst"
paste_file "$burst"
finish

cmp "$TMUX_WORKDIR/clean/BOAT.MLY" "$TMUX_WORKDIR/hostile/BOAT.MLY" || fail "the loan file differs from the clean run's"
[ "$(ls -A "$TMUX_WORKDIR/hostile")" = "BOAT.MLY" ] || fail "other files were left: $(ls -A "$TMUX_WORKDIR/hostile")"
echo "PASS"
