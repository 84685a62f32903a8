#!/usr/bin/env bash
# The installed program's options: --help and --version answer on standard output with status
# 0 and never take over the terminal (run here with no terminal at all); anything else is one
# line on standard error and status 2.
# Usage: command_line_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pennywardston-cli-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/run" && cd "$WORK/run"

fail() { echo "FAIL: $*"; exit 1; }

"$PROGRAM" --version </dev/null >../out 2>../err; status=$?
[ "$status" = 0 ] || fail "--version exit status $status"
[ "$(cat ../out)" = "pennywardston 3.0" ] || fail "--version printed '$(cat ../out)'"
[ ! -s ../err ] || fail "--version wrote to stderr: $(cat ../err)"

"$PROGRAM" --help </dev/null >../out 2>../err; status=$?
[ "$status" = 0 ] || fail "--help exit status $status"
[ "$(head -n 1 ../out)" = "usage: pennywardston [--help | --version]" ] || fail "--help began '$(head -n 1 ../out)'"
[ ! -s ../err ] || fail "--help wrote to stderr: $(cat ../err)"
# No escape sequence: the terminal was not touched.
! grep -q $'\x1b' ../out || fail "--help wrote an escape sequence"

"$PROGRAM" --bogus </dev/null >../out 2>../err; status=$?
[ "$status" = 2 ] || fail "--bogus exit status $status"
[ ! -s ../out ] || fail "--bogus wrote to stdout: $(cat ../out)"
[ "$(wc -l <../err)" = 1 ] || fail "--bogus error is not one line: $(cat ../err)"
[ "$(cat ../err)" = "pennywardston: unknown argument '--bogus'; usage: pennywardston [--help | --version]" ] \
    || fail "--bogus error was '$(cat ../err)'"

# None of them looked at or changed the folder.
[ -z "$(ls -A)" ] || fail "files left behind: $(ls -A)"
echo "PASS"
