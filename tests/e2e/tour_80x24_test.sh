#!/usr/bin/env bash
# The README's tour of the screens, typed into the real program twice: on a terminal of 80 x 25
# and on one of exactly 80 x 24. Every screen of the 24-row run must show rows 1 to 24 exactly as
# the 25-row run shows them, text and colours, and row 25 of the 25-row run must be blank on
# every screen. Both runs must leave the same files.
# Usage: tour_80x24_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
. "$(dirname "$0")/tmux_helpers.sh"
tmux_require
tmux_start 80 25
OUT=$TMUX_WORKDIR/captures

# Steps "WAIT|NAME|KEYS": KEYS are tmux send-keys arguments (none for the start itself), WAIT the
# text the screen shows once they are taken (empty: go on at once), NAME the capture to keep.
form_steps() {  # NAME KIND BALANCE RATE ESCROW PAYMENT DATE
    local value
    for value in "$@"; do printf '%s\n' "||-l $value" "||Enter"; done
}
PAY_MINIMUM=("PAY EXTRA||Down Enter" "MONTH (<RET>||Enter" "DAY (<RET>||Enter" "||Enter")
mapfile -t HOUSE_FORM < <(form_steps HOUSE MONTHLY 120000 7.25 210 1050 3/15/19)
mapfile -t CAR_FORM < <(form_steps CAR DAILY 12000 7.5 0 400 6/1/20)
STEPS=(
    "Brackenvaldholm Presents:|title|"
    "PROGRAM MAIN MENU|main_menu|-l x"
    "ENTER THE NAME OF YOUR LOAN|new_loan_form|Down Enter"
    "${HOUSE_FORM[@]}"
    "IS THE INFORMATION CORRECT?|new_loan_question|"
    "PROGRAM MAIN MENU|main_menu_after_new_loan|-l Y"
    "ENTER THE NAME OF YOUR LOAN||Down Enter"
    "${CAR_FORM[@]}"
    "IS THE INFORMATION CORRECT?||"
    "PROGRAM MAIN MENU||-l Y"
    "LOAN SELECTION|loan_list|Enter"
    "MONTHLY INTEREST|loan_summary|Enter"
    "PAY EXTRA|payment_kind|Down Enter"
    "PAYMENT (<ESC> TO ABORT)|extra_amount|Down Enter"
    "||-l 1200"
    "MONTH (<RET>|payment_month|Enter"
    "DAY (<RET>|payment_day|Enter"
    "TOTAL PAYMENTS             1|summary_after_payment|Enter"
    "${PAY_MINIMUM[@]}" "TOTAL PAYMENTS             2|summary_two_payments|"
    "EARLY PAYOFF INFO|status_screen|Enter"
    "LOAN MENU||-l x"
    "PAYMENT (WITH ESCROW):|change_payment|Down Down Enter"
    "LOAN MENU||Escape"
    "ESCROW PAYMENT:|change_escrow|Down Down Down Enter"
    "LOAN MENU||Escape"
    "INTEREST RATE:|change_rate|Down Down Down Down Enter"
    "LOAN MENU||Escape"
    "ARE YOU SURE?|delete_payment_question|Down Down Down Down Down Enter"
    "LOAN MENU||-l n"
    "PRINT PAYMENTS MADE FOR A YEAR|print_menu|Down Down Down Down Down Down Enter"
    "LOAN MENU||Escape"
    "PROGRAM MAIN MENU||Escape"
    "LOAN CALCULATION UTILITY|calculator_menu|Down Down Enter"
    "ENTER THE INITIAL LOAN AMOUNT|calculator_form|Enter"
    "||-l 150000" "||Enter" "||-l 6.5" "||Enter" "||-l 30" "||Enter" "||-l .25"
    "<S> TO SWITCH MODES|payment_grid|Enter"
    "||-l S"
    "<S> TO SWITCH MODES|difference_grid|"
    "<S> TO SWITCH MODES|grid_after_printing|-l P"
    "PROGRAM MAIN MENU||Escape"
    "LOAN SELECTION FOR REFINANCE|refinance_list|Down Down Enter Down Enter"
    "REFINANCE INFORMATION|refinance_form|Enter"
    "||-l .25"
    "AMOUNT LEFT:|refinance_grid|Enter"
    "PROGRAM MAIN MENU||Escape"
    "YOU WISH TO DO THIS?|delete_loan_question|Enter Down M-d"
    "LOAN SELECTION||-l n"
    "PROGRAM MAIN MENU||Escape"
    "EXIT=0|after_the_end|Escape"
)

tour() {  # ROWS FOLDER
    local rows=$1 folder=$2 step wait name keys i=0
    mkdir -p "$folder" "$OUT/$rows"
    tmux -L "$TMUX_SOCKET" resize-window -x 80 -y "$rows"
    [ "$(tmux_flag pane_height)" = "$rows" ] || fail "the pane is not $rows rows high"
    tmux_run "clear; cd '$folder'; '$PROGRAM'; echo \"EXIT=\$?\"; cd '$TMUX_WORKDIR'"
    for step in "${STEPS[@]}"; do
        wait=${step%%|*}
        name=${step#*|}
        name=${name%%|*}
        keys=${step#*|*|}
        # shellcheck disable=SC2086
        [ -n "$keys" ] && tmux_keys $keys
        if [ -n "$wait" ]; then
            tmux_wait_for "$wait" 5 >/dev/null || fail "$rows rows: no '$wait' after step $i ($keys)"
        fi
        if [ -n "$name" ]; then
            tmux_settle >/dev/null || fail "$rows rows: the screen $name never settled"
            tmux_screen >"$OUT/$rows/$name.txt"
            # The title's colours move on every tenth of a second, and the first main menu's
            # blanks keep the colour of the title's last frame: only their text is compared.
            case $name in
                title | main_menu) ;;
                *) tmux_screen_escaped >"$OUT/$rows/$name.colours" ;;
            esac
        fi
        i=$((i + 1))
    done
    tmux_run "clear"
}

tour 25 "$TMUX_WORKDIR/at25"
tour 24 "$TMUX_WORKDIR/at24"

screens=0
for capture in "$OUT"/25/*.txt; do
    name=$(basename "$capture" .txt)
    [ "$(wc -l <"$capture")" = 25 ] || fail "$name: the 25-row capture has $(wc -l <"$capture") rows"
    [ "$(wc -l <"$OUT/24/$name.txt")" = 24 ] || fail "$name: the 24-row capture has $(wc -l <"$OUT/24/$name.txt") rows"
    [ -z "$(sed -n 25p "$capture")" ] || fail "$name: row 25 holds '$(sed -n 25p "$capture")'"
    diff <(head -n 24 "$capture") "$OUT/24/$name.txt" >/dev/null ||
        fail "$name differs at 80 x 24:
$(diff <(head -n 24 "$capture") "$OUT/24/$name.txt")"
    if [ -f "$OUT/25/$name.colours" ]; then
        diff <(head -n 24 "$OUT/25/$name.colours") "$OUT/24/$name.colours" >/dev/null ||
            fail "$name has other colours at 80 x 24"
    fi
    screens=$((screens + 1))
done
named=0
for step in "${STEPS[@]}"; do name=${step#*|}; [ -n "${name%%|*}" ] && named=$((named + 1)); done
[ "$screens" = "$named" ] && [ "$(ls "$OUT/24"/*.txt | wc -l)" = "$named" ] ||
    fail "$screens screens compared of $named"

# A few texts where the README shows them, at 80 x 24.
[ "$(sed -n 24p "$OUT/24/main_menu.txt")" = "<ESC> TO QUIT" ] || fail "the main menu's hint is not on row 24"
[ "$(sed -n 24p "$OUT/24/payment_grid.txt")" = "<P> FOR PRINTOUT                                        <S> TO SWITCH MODES" ] ||
    fail "the grid's hint is not on row 24"
[ "$(sed -n 1p "$OUT/24/payment_grid.txt")" = "                                 LOAN: \$150000" ] || fail "the grid's title is '$(sed -n 1p "$OUT/24/payment_grid.txt")'"
[ "$(sed -n 23p "$OUT/24/status_screen.txt")" = "is AUGUST, 2046" ] || fail "the payoff month is not on row 23"
[ "$(sed -n 1p "$OUT/24/after_the_end.txt")" = "                      THANKS FOR USING THE PENNYWARDSTON" ] ||
    fail "the exit screen is not left in the shell"

for file in HOUSE.MLY CAR.DLY PRINTOUT.TXT; do
    [ -f "$TMUX_WORKDIR/at24/$file" ] || fail "the 24-row run left no $file"
    cmp -s "$TMUX_WORKDIR/at25/$file" "$TMUX_WORKDIR/at24/$file" || fail "$file differs between the runs"
done
echo "tour: $screens screens the same on rows 1 to 24 at 80 x 24 as at 80 x 25; row 25 always blank"
echo "PASS"
