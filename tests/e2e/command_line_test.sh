#!/usr/bin/env bash
# The installed program's options, run with no terminal at all: -h/--help and -V/--version
# answer on standard output with status 0 and never take over the terminal; a bad argument is
# one line on standard error and status 2; a FOLDER that cannot be worked in is one line naming
# it and why, status 1, and nothing is written anywhere.
# Usage: command_line_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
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
echo "PASS"
