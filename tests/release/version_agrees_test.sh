#!/usr/bin/env bash
# Everything that shows the version shows the project version: the program's --version, the
# manual page (with a real release date, in both the page and its compressed copy) and the
# Debian changelog of the package. The title screen's text is checked by Title's own test.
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

changelog=$BUILD/debian/changelog.Debian
[ "$(head -n 1 "$changelog")" = "pennywardston ($VERSION-1) unstable; urgency=medium" ] \
    || fail "Debian changelog begins '$(head -n 1 "$changelog")'"
signature=$(grep '^ -- ' "$changelog")
[ "${signature##*>  }" = "$(date -u -R -d "$date")" ] \
    || fail "Debian changelog is dated '${signature##*>  }', the manual page $date"
echo "PASS"
