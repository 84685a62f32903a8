#!/usr/bin/env bash
# An import into a loan file with a hole (copied with cp --sparse=always, as some backup tools
# restore files) on a disk that has room for the journal but not for the hole's page: the write
# of the record across byte 4096 stops half way with ENOSPC. The import must fail with status 1
# and the reason, and leave the loan byte for byte as before, its hole unwritten, no journal, and
# --check saying ok. Needs root to mount a small tmpfs.
# Usage: full_disk_import_test.sh PATH-TO-pennywardston
set -u
PROGRAM=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
. "$HERE/loan_file.sh"
[ "$(id -u)" = 0 ] || { echo "SKIP: mounting a tmpfs needs root"; exit 77; }
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pennywardston-full-disk-XXXXXX")
DISK="$WORK/disk"
mkdir "$DISK"
trap 'umount "$DISK" 2>/dev/null; rm -rf "$WORK"' EXIT
mount -t tmpfs -o size=128k,mode=0755 pennywardston-test "$DISK" 2>/dev/null || { echo "SKIP: mount -t tmpfs refused"; exit 77; }

fail() { echo "FAIL: $*"; exit 1; }
allocated() { echo $(( $(stat -c '%b * %B' "$1") )); }

# The loan of the tests, no payment: records 2 to 499 are zero, so bytes 4096 to 8191 are a hole.
cd "$WORK"
loan_file >HOUSE.MLY
mkdir "$DISK/loans" "$DISK/fill"
cp --sparse=always HOUSE.MLY "$DISK/loans/HOUSE.MLY"
[ "$(allocated "$DISK/loans/HOUSE.MLY")" -lt 12000 ] || { echo "SKIP: the tmpfs keeps no holes"; exit 77; }
holes=$(allocated "$DISK/loans/HOUSE.MLY")

# 200 monthly payments of the minimum, from the month after the loan began (March 2019).
PAYMENTS=200
{
    echo "date,payment"
    for ((k = 0; k < PAYMENTS; k++)); do
        printf '%04d-%02d-15,1050.00\n' $((2019 + (3 + k) / 12)) $(((3 + k) % 12 + 1))
    done
} >m200.csv

# The disk filled page by page, then as many pages freed as the journal needs: the number, old and
# new bytes of each of the 201 records changed (200 payments and the state record), 16 more.
page=4096
for ((n = 0; ; n++)); do
    head -c $page /dev/zero >"$DISK/fill/$n" 2>/dev/null || break
done
rm -f "$DISK/fill/$n"
journal=$((16 + 50 * (PAYMENTS + 1)))
for ((k = 0; k < (journal + page - 1) / page; k++)); do rm "$DISK/fill/$k"; done

"$PROGRAM" --import HOUSE m200.csv "$DISK/loans" >out 2>err
status=$?
[ "$status" = 1 ] || fail "the import ended with status $status: $(cat out err)"
grep -q "No space left on device" err || fail "standard error does not give the reason: $(cat err)"
cmp -s HOUSE.MLY "$DISK/loans/HOUSE.MLY" || fail "the loan file is not as before the import"
[ "$(allocated "$DISK/loans/HOUSE.MLY")" = "$holes" ] || fail "the loan file's hole was written"
[ "$(ls -A "$DISK/loans")" = HOUSE.MLY ] || fail "the import left files behind: $(ls -A "$DISK/loans")"

"$PROGRAM" --check "$DISK/loans" >out 2>err
status=$?
[ "$(cat out)" = "HOUSE.MLY: ok (0 payments, balance 120000.00)" ] || fail "--check said '$(cat out)' '$(cat err)'"
[ "$status" = 0 ] || fail "--check ended with status $status"
echo "PASS"
