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

# The steps of tmux_helpers.sh; a step's capture name keeps the screen it reaches.
tmux_new_loan_steps HOUSE_FORM HOUSE MONTHLY 120000 7.25 210 1050 3/15/19 \
    new_loan_form new_loan_question main_menu_after_new_loan
tmux_new_loan_steps CAR_FORM CAR DAILY 12000 7.5 0 400 6/1/20
PAY_MINIMUM=("PAY EXTRA|pick MAKE A PAYMENT" "MONTH (<RET>|pick MINIMUM PAYMENT" "DAY (<RET>|Enter" "|Enter")
STEPS=(
    "Brackenvaldholm Presents:||title"
    "PROGRAM MAIN MENU|-l x|main_menu"
    "${HOUSE_FORM[@]}"
    "${CAR_FORM[@]}"
    "LOAN SELECTION|pick SELECT A LOAN|loan_list"
    "MONTHLY INTEREST|Enter|loan_summary"
    "PAY EXTRA|pick MAKE A PAYMENT|payment_kind"
    "PAYMENT (<ESC> TO ABORT)|pick PAY EXTRA|extra_amount"
    "|-l 1200"
    "MONTH (<RET>|Enter|payment_month"
    "DAY (<RET>|Enter|payment_day"
    "TOTAL PAYMENTS             1|Enter|summary_after_payment"
    "${PAY_MINIMUM[@]}" "TOTAL PAYMENTS             2||summary_two_payments"
    "EARLY PAYOFF INFO|pick CHECK LOAN STATUS|status_screen"
    "LOAN MENU|-l x"
    "PAYMENT (WITH ESCROW):|pick CHANGE MINIMUM PAYMENT|change_payment"
    "LOAN MENU|Escape"
    "ESCROW PAYMENT:|pick CHANGE ESCROW|change_escrow"
    "LOAN MENU|Escape"
    "INTEREST RATE:|pick CHANGE INTEREST RATE|change_rate"
    "LOAN MENU|Escape"
    "ARE YOU SURE?|pick DELETE LAST PAYMENT|delete_payment_question"
    "LOAN MENU|-l n"
    "PRINT PAYMENTS MADE FOR A YEAR|pick PRINT LOAN INFORMATION|print_menu"
    "LOAN MENU|Escape"
    "PROGRAM MAIN MENU|Escape"
    "LOAN CALCULATION UTILITY|pick USE LOAN CALCULATOR|calculator_menu"
    "ENTER THE INITIAL LOAN AMOUNT|pick COMPUTE FOR NEW LOAN|calculator_form"
    "|-l 150000" "|Enter" "|-l 6.5" "|Enter" "|-l 30" "|Enter" "|-l .25"
    "<S> TO SWITCH MODES|Enter|payment_grid"
    "|-l S"
    "<S> TO SWITCH MODES||difference_grid"
    "<S> TO SWITCH MODES|-l P|grid_after_printing"
    "PROGRAM MAIN MENU|Escape"
    "LOAN CALCULATION UTILITY|pick USE LOAN CALCULATOR"
    "LOAN SELECTION FOR REFINANCE|pick REFINANCE EXISTING LOAN|refinance_list"
    "REFINANCE INFORMATION|Enter|refinance_form"
    "|-l .25"
    "AMOUNT LEFT:|Enter|refinance_grid"
    "PROGRAM MAIN MENU|Escape"
    "LOAN SELECTION|pick SELECT A LOAN"
    "YOU WISH TO DO THIS?|Down M-d|delete_loan_question"
    "LOAN SELECTION|-l n"
    "PROGRAM MAIN MENU|Escape"
    "EXIT=0|Escape|after_the_end"
)

# Keeps the screen a step reached as CAPTURES/NAME.txt and, with its colours, NAME.colours.
capture_screen() {  # NAME
    tmux_settle >/dev/null || fail "$ROWS rows: the screen $1 never settled"
    tmux_screen >"$CAPTURES/$1.txt"
    # The title's colours move on every tenth of a second, and the first main menu's blanks
    # keep the colour of the title's last frame: only their text is compared.
    case $1 in
        title | main_menu) ;;
        *) tmux_screen_escaped >"$CAPTURES/$1.colours" ;;
    esac
}

tour() {  # ROWS FOLDER
    ROWS=$1
    CAPTURES=$OUT/$ROWS
    mkdir -p "$2" "$CAPTURES"
    tmux -L "$TMUX_SOCKET" resize-window -x 80 -y "$ROWS"
    [ "$(tmux_flag pane_height)" = "$ROWS" ] || fail "the pane is not $ROWS rows high"
    tmux_launch_program "$2"
    tmux_steps --capture capture_screen --what "$ROWS rows: " "${STEPS[@]}"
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
for step in "${STEPS[@]}"; do tmux_step_parse "$step"; [ -n "$STEP_CAPTURE" ] && named=$((named + 1)); done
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
