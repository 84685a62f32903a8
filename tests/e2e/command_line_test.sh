#!/usr/bin/env bash
# The installed program's options, run with no terminal at all: -h/--help and -V/--version
# answer on standard output with status 0 and never take over the terminal; a bad argument is
# one line on standard error and status 2; a FOLDER that cannot be worked in is one line naming
# it and why, status 1, and nothing is written anywhere. Then a table of command lines in every
# GNU form (--name=value, prefixes, bundles, "--" before a FOLDER with a dash, a loan NAME in
# any case), each with the exact standard output, standard error and status; it is printed as
# it runs (ctest -V shows it).
# Usage: command_line_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pennywardston-cli-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/run" && cd "$WORK/run"

fail() { echo "FAIL: $*"; exit 1; }

# run EXPECTED-STATUS ARGS...: the program's output in ../out and ../err
run() {
    local expected=$1
    shift
    "$PROGRAM" "$@" </dev/null >../out 2>../err
    local status=$?
    [ "$status" = "$expected" ] || fail "$* exit status $status, expected $expected: $(cat ../err)"
}

for option in --version -V; do
    run 0 "$option"
    [ "$(cat ../out)" = "pennywardston 3.0" ] || fail "$option printed '$(cat ../out)'"
    [ ! -s ../err ] || fail "$option wrote to stderr: $(cat ../err)"
done

for option in --help -h; do
    run 0 "$option"
    [ "$(head -n 1 ../out)" = "usage: pennywardston [--printer COMMAND] [FOLDER]" ] || fail "$option began '$(head -n 1 ../out)'"
    grep -q -- "--export NAME" ../out || fail "$option does not name --export"
    [ ! -s ../err ] || fail "$option wrote to stderr: $(cat ../err)"
    # No escape sequence: the terminal was not touched.
    ! grep -q $'\x1b' ../out || fail "$option wrote an escape sequence"
done

run 2 --bogus
[ ! -s ../out ] || fail "--bogus wrote to stdout: $(cat ../out)"
[ "$(cat ../err)" = "pennywardston: unknown argument '--bogus'; try pennywardston --help" ] \
    || fail "--bogus error was '$(cat ../err)'"

# A folder that is not there, or not a folder: named with the system's reason, status 1.
touch ../plain
for task in "" "--check" "--export HOUSE"; do
    # shellcheck disable=SC2086
    run 1 $task "$WORK/missing"
    [ "$(cat ../err)" = "pennywardston: cannot work in $WORK/missing: No such file or directory" ] \
        || fail "'$task' on a missing folder said '$(cat ../err)'"
    # shellcheck disable=SC2086
    run 1 $task ../plain
    [ "$(cat ../err)" = "pennywardston: cannot work in ../plain: Not a directory" ] \
        || fail "'$task' on a file said '$(cat ../err)'"
    [ ! -s ../out ] || fail "'$task' wrote to stdout: $(cat ../out)"
done

# A folder that cannot be entered (a root user enters any folder, so only others can see it).
if [ "$(id -u)" != 0 ]; then
    mkdir ../closed && chmod 000 ../closed
    run 1 ../closed
    [ "$(cat ../err)" = "pennywardston: cannot work in ../closed: Permission denied" ] \
        || fail "a folder that cannot be entered said '$(cat ../err)'"
    chmod 700 ../closed
fi

# None of them looked at or changed the folder.
[ -z "$(ls -A)" ] || fail "files left behind: $(ls -A)"
[ ! -e "$WORK/missing" ] || fail "the missing folder was made"

# The table: run in a folder holding the folders "loans" and "-odd", each with the loan HOUSE.MLY
# (120,000.00 at 7.250 %, escrow 210.00, minimum payment 1,050.00, from 3/15/2019, no payment).
mkdir -p "$WORK/table/loans" "$WORK/table/-odd" && cd "$WORK/table"
. "$HERE/loan_file.sh"
loan_file >loans/HOUSE.MLY  # 120,000.00
cp loans/HOUSE.MLY -- -odd/HOUSE.MLY
# Two loans whose names differ only in case (the program makes its loans in capitals; the other
# came from elsewhere): each is reached in its own case.
mkdir twins && cp loans/HOUSE.MLY twins/HOUSE.MLY
loan_file '\0\0\0\0\0\x4c\xed\x40' >twins/house.MLY  # 60,000.00
[ "$(stat -c %s loans/HOUSE.MLY)" = 12000 ] || fail "the loan file made for the table is not 12000 bytes"

"$PROGRAM" --help >../help.txt
payments=$'number,date,payment,principal,interest,escrow,balance,rate_percent\r\n0,2019-03-15,,,,,120000.00,\r'
# The schedule's header and opening row (the whole schedule follows them).
schedule=$'number,date,payment,principal,interest,escrow,balance\r\n0,2019-03-15,,,,,120000.00\r'
check="HOUSE.MLY: ok (0 payments, balance 120000.00)"

# STATUS|STANDARD OUTPUT|STANDARD ERROR|ARGUMENTS (words as the shell reads them). Standard
# output is @help, @version, @payments (@payments60 for the loan of 60,000.00), @schedule or
# @check; standard error is the line after "pennywardston: ", which for a bad argument (status 2)
# goes on "; try pennywardston --help" (@WORK@ is the scratch folder).
rows=$(cat <<'TABLE'
0|@version||--version
0|@version||-V
0|@version||--vers
0|@help||-h
0|@help||--he
0|@payments||--export HOUSE loans
0|@payments||--export=HOUSE loans
0|@payments||--exp HOUSE loans
2||ambiguous argument '--e=HOUSE': --export, --every or --escrow|--e=HOUSE loans
0|@payments||loans --export HOUSE
0|@payments||--export house loans
0|@payments||--export House.mly loans
0|@schedule||--schedule=house loans
0|@schedule||--sch house loans
0|@schedule||--schedule HOUSE --payment 1500 loans
0|@schedule||--sch=HOUSE --paym=1500.5 loans
0|@check||--check loans
0|@check||--ch loans
2||ambiguous argument '--c': --columns or --check|--c loans
2||ambiguous argument '--h': --html or --help|--h
0|@check||--check -- -odd
0|@payments||--export hOuSe -- -odd
0|@payments60||--export house.MLY twins
0|@payments||--export HOUSE twins
1||House: two loans have this name (HOUSE.MLY and house.MLY); give the file name|--export House twins
2||unknown argument '-o' in '-odd'|--check -odd
2||too many arguments: '--check' after the folder|-- -odd --check
0|@help||-hV
0|@version||-Vh
0|@help||-hx
2||unknown argument '-x' in '-xh'|-xh
0|@help||--help --version
0|@version||--version loans
2||unknown argument '--bogus'|--bogus
2||unknown argument '--bogus=1'|--bogus=1 loans
2||unknown argument '--EXPORT'|--EXPORT HOUSE loans
2||--check takes no value: '--check=now'|--check=now loans
2||--help takes no value: '--he=1'|--he=1
2||--export needs the name of a loan|--exp
2||--export needs the name of a loan|--export= loans
2||--schedule needs the name of a loan|--sch=
2||--printer needs a command|--printer
2||--printer does not go with --check|--printer=lp --check loans
2||--export given twice|--export HOUSE --exp HOUSE loans
2||--check does not go with --export|--export HOUSE --check loans
2||unknown argument ''|-- ''
1||HOME: no such loan in @WORK@/table/loans|--export HOME loans
1||cannot work in nowhere: No such file or directory|--export house nowhere
1||cannot work in -: No such file or directory|--check -
2||--import needs a FILE after the loan's name|--import HOUSE
2||--dry-run goes only with --import|--export HOUSE --dry-run loans
2||--payment goes only with --schedule, --html or --new|--export HOUSE --payment 1500 loans
2||--payment '1,500' is not an amount (digits, at most one point and two decimals, at most 99999.99)|--schedule HOUSE --payment 1,500 loans
2||--columns goes only with --import or --reconcile|--check --columns date=Posted loans
1||cannot read nowhere.csv: No such file or directory|--import HOUSE nowhere.csv loans
2||cannot read nowhere.csv: No such file or directory|--reconcile HOUSE nowhere.csv loans
1||HOME: no such loan in @WORK@/table/loans|--import HOME /dev/null loans
TABLE
)
echo "| command line | status | standard output | standard error |"
echo "|---|---|---|---|"
while IFS='|' read -r status output error words; do
    eval "arguments=($words)"
    "$PROGRAM" "${arguments[@]}" </dev/null >../out 2>../err
    got=$?
    case $output in
        @help) expected_out=$(cat ../help.txt) ;;
        @version) expected_out="pennywardston 3.0" ;;
        @payments) expected_out=$payments ;;
        @payments60) expected_out=${payments/120000.00/60000.00} ;;
        @schedule) expected_out=$schedule ;;
        @check) expected_out=$check ;;
        *) expected_out= ;;
    esac
    expected_err=
    if [ -n "$error" ]; then
        expected_err="pennywardston: ${error//@WORK@/$WORK}"
        # A statement --reconcile cannot read is status 2 as well, but no fault of the command line.
        [ "$status" != 2 ] || [[ $error == "cannot read "* ]] || expected_err+="; try pennywardston --help"
    fi
    shown_out=$(head -n 2 ../out | tr -d '\r' | sed -n '1h;2{H;x;s/\n/ \/ /;p;q};${x;p}')
    [ "$output" != @help ] || shown_out="the usage text ($(wc -l <../out) lines)"
    echo "| \`pennywardston $words\` | $got | ${shown_out:+\`$shown_out\`} | ${expected_err:+\`$(cat ../err)\`} |"
    [ "$got" = "$status" ] || fail "$words: exit status $got, expected $status: $(cat ../err)"
    shown=$(cat ../out)
    [ "$output" != @schedule ] || shown=$(head -n 2 ../out)
    [ "$shown" = "$expected_out" ] || fail "$words: standard output was '$shown'"
    [ "$(cat ../err)" = "$expected_err" ] || fail "$words: standard error was '$(cat ../err)'"
done <<<"$rows"
[ "$(ls -A loans)" = HOUSE.MLY ] && [ "$(ls -A -- -odd)" = HOUSE.MLY ] || fail "the table left files behind"
echo "PASS"
