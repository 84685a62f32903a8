#!/usr/bin/env bash
# --year and --payoff run as the installed program is run, with no terminal: a year's payments
# summed per loan as --export shows them (payments imported across the turn of a year), --list,
# a loan that cannot be read among good ones, a folder given in place of NAME; a payoff and its
# table, and the refusals with their statuses. Each exact standard output, error and status, and
# the loan files unchanged.
# Usage: year_payoff_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
. "$HERE/loan_file.sh"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pennywardston-year-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/loans" "$WORK/barn" && cd "$WORK"
loan_file >loans/HOUSE.MLY
# BARN: the same loan of 20000.00.
loan_file '\0\0\0\0\0\x88\xd3\x40' >barn/BARN.MLY

fail() { echo "FAIL: $*"; exit 1; }

# run EXPECTED-STATUS ARGS...: the program's output in $WORK/out and $WORK/err
run() {
    local expected=$1
    shift
    "$PROGRAM" "$@" </dev/null >"$WORK/out" 2>"$WORK/err"
    local status=$?
    [ "$status" = "$expected" ] || fail "$* exit status $status, expected $expected: $(cat "$WORK/err")"
}
expect_out() { [ "$(tr -d '\r' <"$WORK/out")" = "$1" ] || fail "standard output was '$(cat "$WORK/out")', expected '$1'"; }
expect_err() { [ "$(cat "$WORK/err")" = "$1" ] || fail "standard error was '$(cat "$WORK/err")', expected '$1'"; }

printf 'date,payment\n2019-11-15,1050.00\n2019-12-16,1300.00\n2020-01-15,1050.00\n2020-02-14,1234.56\n' >pay.csv
run 0 --import HOUSE pay.csv loans
cp loans/HOUSE.MLY before.MLY

# The export's rows, which the sums below add up by hand:
#   1,2019-11-15,1050.00,115.00,725.00,210.00,119885.00,7.250
#   2,2019-12-16,1300.00,365.69,724.31,210.00,119519.31,7.250
#   3,2020-01-15,1050.00,117.90,722.10,210.00,119401.40,7.250
#   4,2020-02-14,1234.56,303.18,721.38,210.00,119098.22,7.250
header=loan,payments,principal,interest,escrow,total
run 0 --year 2019 loans
expect_out "$header
HOUSE,2,480.69,1449.31,420.00,2350.00"
expect_err ""
run 0 --year 2020 house loans
expect_out "$header
HOUSE,2,421.08,1443.48,420.00,2284.56"
run 0 --year 2021 loans
expect_out "$header
HOUSE,0,0.00,0.00,0.00,0.00"
run 0 --year 2020 HOUSE --list loans
expect_out "number,date,payment,principal,interest,escrow,balance,rate_percent
3,2020-01-15,1050.00,117.90,722.10,210.00,119401.40,7.250
4,2020-02-14,1234.56,303.18,721.38,210.00,119098.22,7.250"
grep -q $'\r$' "$WORK/out" || fail "--list lines do not end in CR LF"

# A word after YEAR that names no loan here but a folder: that folder's loans.
(cd loans && run 0 --year 2019 ../barn) || exit 1
expect_out "$header
BARN,0,0.00,0.00,0.00,0.00"
# With --list the word can only be NAME: a folder there is the loan's name forgotten.
(cd loans && run 2 --year 2019 ../barn --list) || exit 1
expect_out ""
expect_err "pennywardston: --list lists the payments of one loan, and ../barn is a folder"

# A damaged loan is named; the others' rows still come.
printf 'short' >loans/BOAT.MLY
run 1 --year 2019 loans
expect_out "$header
HOUSE,2,480.69,1449.31,420.00,2350.00"
expect_err "pennywardston: BOAT.MLY: not a loan file (5 bytes; a loan file has 12000)"
rm loans/BOAT.MLY

# BARN's payoff from its origination, 15 March 2019: 20000.00, a month's interest at 7.25 %
# (120.8333...) and the escrow 210.00, in whole cents.
run 0 --payoff BARN 2019-03-15 --through 03/17/2019 barn
expect_out "date,payoff,balance,interest,escrow,per_diem
2019-03-15,20330.83,20000.00,120.83,210.00,0.00
2019-03-16,20330.83,20000.00,120.83,210.00,0.00
2019-03-17,20330.83,20000.00,120.83,210.00,0.00"
expect_err ""

# Refusals: the payment screen's dates (status 2), the command line's (2).
run 2 --payoff HOUSE 2020-01-01 loans
expect_out ""
expect_err "pennywardston: HOUSE.MLY: 2020-01-01 is before the last payment (2020-02-14); a payoff is posted on it or later"
run 2 --payoff HOUSE 2021-02-01 loans
expect_err "pennywardston: HOUSE.MLY: 2021-02-01 is past the dates the payment screen takes after the last payment (2020-02-14): up to 2021-01-31, the end of the twelfth month"
# A mortgage's payoff is more than PAY EXTRA takes in one payment: worked all the same, and told.
run 0 --payoff HOUSE 2020-03-01 loans
expect_out "date,payoff,balance,interest,escrow,per_diem
2020-03-01,120027.77,119098.22,719.55,210.00,0.00"
expect_err "pennywardston: HOUSE.MLY: the payoff on 2020-03-01, 120027.77, is more than 99999.99, the most the payment screen takes in one payment"
run 2 --payoff BARN 2019-04-01 --through 2019-03-31 barn
run 1 --payoff BOAT 2019-04-01 barn
expect_err "pennywardston: BOAT: no such loan in $WORK/barn"

# The manual page's examples: the daily CAR made by --new (its four-digit year refused first),
# then what pays it off from 1 to 15 July 2021, 26 to 40 days of 10 % on 12000.00.
mkdir manual
run 2 --new car --daily --balance 12000 --rate 10 --escrow 0 --payment 100 --date 06/05/2021 manual
expect_err "pennywardston: --date '06/05/2021' is not a date (at most 8 characters, as MM/DD/YY)"
run 0 --new car --daily --balance 12000 --rate 10 --escrow 0 --payment 100 --date 6/5/21 manual
expect_out "CAR.DLY: made (daily; balance 12000.00, rate 10.000, escrow 0.00, payment 100.00, from 2021-06-05)"
run 0 --payoff car 2021-07-01 --through 2021-07-15 manual
[ "$(wc -l <"$WORK/out")" = 16 ] || fail "the manual's payoff table is not 15 days: $(cat "$WORK/out")"
[ "$(sed -n '2p;$p' "$WORK/out" | tr -d '\r')" = "2021-07-01,12085.48,12000.00,85.48,0.00,3.29
2021-07-15,12131.51,12000.00,131.51,0.00,3.29" ] || fail "the manual's payoff table: $(cat "$WORK/out")"
expect_err ""

cmp -s loans/HOUSE.MLY before.MLY || fail "a read-only task changed HOUSE.MLY"
[ "$(ls -A loans)" = "HOUSE.MLY" ] || fail "the folder holds more than the loan: $(ls -A loans)"
echo "PASS"
