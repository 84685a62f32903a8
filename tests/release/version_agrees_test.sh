#!/usr/bin/env bash
# Everything that shows the version shows the project version: the program's --version, the
# manual page (with a real release date, in both the page and its compressed copy) and the top
# entry of debian/changelog, which gives the package its version (VERSION-REVISION). The title
# screen's text is checked by Title's own test.
# Usage: version_agrees_test.sh PROJECT-VERSION PATH-TO-pennywardston BUILD-DIR
set -u
VERSION=$1
PROGRAM=$2
BUILD=$3

fail() { echo "FAIL: $*"; exit 1; }

out=$("$PROGRAM" --version </dev/null) || fail "--version exit status $?"
[ "$out" = "pennywardston $VERSION" ] || fail "--version printed '$out', the project version is $VERSION"

page=$BUILD/doc/pennywardston.1
[ -f "$page" ] || fail "no manual page at $page"
heading=$(head -n 1 "$page")
[[ $heading =~ ^\.TH\ PENNYWARDSTON\ 1\ \"([0-9]{4}-[0-9]{2}-[0-9]{2})\"\ \"pennywardston\ ([^\"]*)\"\ \"User\ Commands\"$ ]] \
    || fail "manual page heading is '$heading'"
date=${BASH_REMATCH[1]}
[ "${BASH_REMATCH[2]}" = "$VERSION" ] || fail "manual page says version ${BASH_REMATCH[2]}"
[ "$(date -u -d "$date" +%F 2>/dev/null)" = "$date" ] || fail "manual page date $date is not a date"
! grep -n '@[A-Z_]*@' "$page" || fail "manual page keeps a placeholder"
cmp -s "$page" <(gzip -dc "$page.gz") || fail "the compressed manual page is not the page"

changelog=$(dirname "$0")/../../debian/changelog
[ -f "$changelog" ] || fail "no Debian changelog at $changelog"
top=$(head -n 1 "$changelog")
[[ $top =~ ^pennywardston\ \(([^\)-]*)-[0-9][^\)]*\)\ [a-z-]+\;\ urgency=[a-z]+$ ]] \
    || fail "Debian changelog begins '$top'"
[ "${BASH_REMATCH[1]}" = "$VERSION" ] || fail "Debian changelog is for version ${BASH_REMATCH[1]}"
signature=$(grep -m 1 '^ -- ' "$changelog")
date -u -d "${signature##*>  }" >/dev/null 2>&1 || fail "Debian changelog's top entry is dated '${signature##*>  }'"
echo "PASS"
