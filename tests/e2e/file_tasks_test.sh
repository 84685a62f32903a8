#!/usr/bin/env bash
# The tasks on a lender's file and the pictures of a loan, run as the installed program is run,
# with no terminal: --import reads FILE where the program was started (or standard input for
# "-") and posts its payments to the loan; --dry-run shows them and writes nothing; a row that
# breaks a rule writes nothing at all; --reconcile agrees with the loan's own export (status 0)
# and names a planted difference (status 1); --html gives one page on standard output;
# --payment gives the schedule at that payment; --every the schedule every 14 days or twice a
# month, and the page with it; --new makes the loan the form makes of the same values. Each
# exact standard output, error and status.
# Usage: file_tasks_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
. "$HERE/loan_file.sh"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pennywardston-files-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/loans" "$WORK/lender" && cd "$WORK/lender"
loan_file >../loans/HOUSE.MLY

fail() { echo "FAIL: $*"; exit 1; }

# run EXPECTED-STATUS ARGS...: the program's output in $WORK/out and $WORK/err (standard input
# is $WORK/in when it is there)
run() {
    local expected=$1
    shift
    [ -e "$WORK/in" ] || : >"$WORK/in"
    "$PROGRAM" "$@" <"$WORK/in" >"$WORK/out" 2>"$WORK/err"
    local status=$?
    [ "$status" = "$expected" ] || fail "$* exit status $status, expected $expected: $(cat "$WORK/err")"
}
expect_out() { [ "$(tr -d '\r' <"$WORK/out")" = "$1" ] || fail "standard output was '$(cat "$WORK/out")', expected '$1'"; }
expect_err() { [ "$(cat "$WORK/err")" = "$1" ] || fail "standard error was '$(cat "$WORK/err")', expected '$1'"; }
unchanged() { cmp -s ../loans/HOUSE.MLY "$WORK/before" || fail "$1 changed the loan file"; }

header=number,date,payment,principal,interest,escrow,balance,rate_percent
# The interest of a month is 7.25 % / 12 of the balance; 210.00 of each payment is escrow.
april=1,2019-04-15,1050.00,115.00,725.00,210.00,119885.00,7.250
may=2,2019-05-15,1200.00,265.69,724.31,210.00,119619.31,7.250
june=3,2019-06-15,1050.00,117.30,722.70,210.00,119502.01,7.250
printf 'Date,Amount\r\n04/15/2019,"1,050.00"\r\n05/15/2019,"1,200.00"\r\n' >april-may.csv

# A dry run shows what would be posted, as --export would, and writes nothing.
cp ../loans/HOUSE.MLY "$WORK/before"
run 0 --import HOUSE april-may.csv --dry-run ../loans
expect_out "$header
$april
$may"
expect_err ""
unchanged "--dry-run"

# A row below the minimum payment refuses the whole file, naming its line.
printf 'date,payment\n2019-04-15,1050.00\n2019-05-15,850.00\n' >low.csv
run 1 --import HOUSE low.csv ../loans
expect_out ""
expect_err "pennywardston: low.csv: line 3: payment 850.00 is below the minimum payment 1050.00 (lower it first with CHANGE MINIMUM PAYMENT)"
unchanged "a refused import"

# The import itself, then one more month from standard input.
run 0 --import HOUSE april-may.csv ../loans
expect_out "HOUSE.MLY: imported 2 payments (2019-04-15 to 2019-05-15) from april-may.csv; balance 119619.31; 2 new rows, 0 already recorded, 0 not payments"
expect_err ""
printf 'date,payment\n2019-06-15,1050.00\n' >"$WORK/in"
run 0 --import house - ../loans
rm "$WORK/in"
expect_out "HOUSE.MLY: imported 1 payment (2019-06-15) from standard input; balance 119502.01; 1 new row, 0 already recorded, 0 not payments"
run 0 --export HOUSE ../loans
expect_out "$header
0,2019-03-15,,,,,120000.00,
$april
$may
$june"
[ "$(ls -A ../loans)" = HOUSE.MLY ] || fail "the import left files behind: $(ls -A ../loans)"

# The loan agrees with its own export; a cent more on the lender's side in May is named.
"$PROGRAM" --export HOUSE ../loans >statement.csv
run 0 --reconcile HOUSE statement.csv ../loans
expect_out "HOUSE.MLY against statement.csv: 3 of 3 rows agree; no difference; balance after 2019-06-15: lender 119502.01, ours 119502.01"
sed 's/^2,2019-05-15,1200.00,/2,2019-05-15,1200.01,/' statement.csv >"$WORK/in"
run 1 --reconcile HOUSE - ../loans
rm "$WORK/in"
expect_out "2019-05-15 payment: lender 1200.01, ours 1200.00, difference +0.01
HOUSE.MLY against standard input: 2 of 3 rows agree; first difference 2019-05-15 payment; balance after 2019-06-15: lender 119502.01, ours 119502.01"
expect_err ""

# One page on standard output, and the schedule at a payment of 1,500.00 a month.
cp ../loans/HOUSE.MLY "$WORK/before"
run 0 --html HOUSE --payment 1500 ../loans
[ "$(head -n 1 "$WORK/out")" = "<!DOCTYPE html>" ] || fail "the page begins '$(head -n 1 "$WORK/out")'"
[ "$(tail -n 1 "$WORK/out")" = "</html>" ] || fail "the page ends '$(tail -n 1 "$WORK/out")'"
expect_err ""
run 0 --schedule HOUSE --payment 1500 ../loans
# From the balance after June: 137 payments of 1,500.00, the last of what is left.
[ "$(sed -n 2,3p "$WORK/out" | tr -d '\r')" = "0,2019-06-15,,,,,119502.01
1,2019-07-15,1500.00,568.01,721.99,210.00,118934.00" ] || fail "the schedule begins '$(sed -n 2,3p "$WORK/out")'"
[ "$(tail -n 1 "$WORK/out" | tr -d '\r')" = "137,2030-11-15,438.91,227.54,1.37,210.00,0.00" ] \
    || fail "the schedule ends '$(tail -n 1 "$WORK/out")'"
run 1 --schedule HOUSE --payment 900 ../loans
expect_err "pennywardston: HOUSE.MLY: a payment of 900.00 is too low for a schedule (it never pays the loan off)"
# Half the payment every 14 days: 14 days' interest, 332.31, and 210.00 x 12 / 26 escrow, 96.92;
# paid off in February 2040. Twice a month at 600.00: 15 days' interest, 356.05, and half the
# escrow.
run 0 --schedule HOUSE --every 14-days ../loans
[ "$(sed -n 2,3p "$WORK/out" | tr -d '\r')" = "0,2019-06-15,,,,,119502.01
1,2019-06-29,525.00,95.77,332.31,96.92,119406.24" ] || fail "the schedule every 14 days begins '$(sed -n 2,3p "$WORK/out")'"
[ "$(tail -n 1 "$WORK/out" | tr -d '\r')" = "540,2040-02-25,196.05,98.85,0.28,96.92,0.00" ] \
    || fail "the schedule every 14 days ends '$(tail -n 1 "$WORK/out")'"
run 0 --schedule HOUSE --every half-month --payment 600 ../loans
[ "$(sed -n 3p "$WORK/out" | tr -d '\r')" = "1,2019-06-30,600.00,138.95,356.05,105.00,119363.06" ] \
    || fail "the schedule twice a month begins '$(sed -n 3p "$WORK/out")'"
[ "$(tail -n 1 "$WORK/out" | tr -d '\r')" = "434,2037-07-15,404.16,298.27,0.89,105.00,0.00" ] \
    || fail "the schedule twice a month ends '$(tail -n 1 "$WORK/out")'"
run 1 --schedule HOUSE --every 14-days --payment 400 ../loans
expect_out ""
expect_err "pennywardston: HOUSE.MLY: a payment of 400.00 every 14 days is too low for a schedule (it never pays the loan off)"
run 0 --html HOUSE --every 14-days ../loans
grep -q '<p id="payoff-saving">At 525.00 every 14 days the loan is paid off 78 months sooner, with 42864.70 less interest to pay than at the minimum payment.</p>' "$WORK/out" \
    || fail "the page every 14 days says '$(grep -o '<p id="payoff-saving">[^<]*' "$WORK/out")'"
unchanged "--html and --schedule"

# A report that cannot be written after the loan was changed says what was imported; the same
# file again posts nothing twice.
printf 'date,payment\n2019-05-15,1200.00\n2019-06-15,1050.00\n2019-07-15,1050.00\n' >july.csv
"$PROGRAM" --import HOUSE july.csv ../loans >/dev/full 2>"$WORK/err"
status=$?
[ "$status" = 1 ] || fail "an import into /dev/full gave status $status"
expect_err "pennywardston: HOUSE.MLY: imported 1 payment (2019-07-15) from july.csv; balance 119384.00; 1 new row, 2 already recorded, 0 not payments, but cannot write the report to standard output"
cp ../loans/HOUSE.MLY "$WORK/before"
run 0 --import HOUSE july.csv ../loans
expect_out "HOUSE.MLY: nothing new in july.csv (3 already recorded, 0 not payments); nothing imported"
unchanged "importing the same file again"

# A loan made from the command line is the loan typed on the form: HOUSE.MLY of the tests is the
# one the manual's example types. A value the form would not take makes nothing (status 2); a
# name in use is the folder's refusal (status 1).
mkdir ../made
run 2 --new house --balance 120000 --rate 7.25x --escrow 210 --payment 1050 --date 3/15/19 ../made
expect_out ""
expect_err "pennywardston: --rate '7.25x' is not a rate (only digits and a point)"
[ -z "$(ls -A ../made)" ] || fail "a refused --new left files: $(ls -A ../made)"
run 0 --new house --balance 120000 --rate 7.25 --escrow 210 --payment 1050 --date 3/15/19 ../made
expect_out "HOUSE.MLY: made (monthly; balance 120000.00, rate 7.250, escrow 210.00, payment 1050.00, from 2019-03-15)"
expect_err ""
loan_file >"$WORK/typed"
cmp -s ../made/HOUSE.MLY "$WORK/typed" || fail "--new made another file than the form makes"
[ "$(ls -A ../made)" = HOUSE.MLY ] || fail "--new left files behind: $(ls -A ../made)"
run 1 --new HOUSE --balance 1000 --rate 5 --escrow 0 --payment 100 --date 1/1/20 --daily ../made
expect_out ""
expect_err "pennywardston: HOUSE.DLY: not made: the name HOUSE is already used (HOUSE.MLY)"
cmp -s ../made/HOUSE.MLY "$WORK/typed" || fail "a refused --new changed the loan"
# Made, but the line cannot be written: standard error says it was made, so nobody makes it again.
"$PROGRAM" --new BOAT --balance 15000 --rate 8.25 --escrow 0 --payment 300 --date 5/1/21 ../made >/dev/full 2>"$WORK/err"
status=$?
[ "$status" = 1 ] || fail "--new into /dev/full gave status $status"
expect_err "pennywardston: BOAT.MLY: made (monthly; balance 15000.00, rate 8.250, escrow 0.00, payment 300.00, from 2021-05-01), but cannot write the report to standard output"
[ "$(ls -A ../made | tr '\n' ' ')" = "BOAT.MLY HOUSE.MLY " ] || fail "after --new into /dev/full: $(ls -A ../made)"
echo "PASS"
