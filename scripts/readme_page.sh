#!/usr/bin/env bash
# Makes doc/house_page.png, the README's picture of the HTML page: builds the program and its
# test tools (make build), writes the README tour's HOUSE loan into a scratch folder by the
# program's own payment posting (tests/e2e/tour_loan), writes its page at a payment of 1500.00
# (pennywardston --html HOUSE --payment 1500) and has headless Chromium take a screenshot of its
# top, 1000 pixels wide. Needs Chromium (apt-get install chromium, or PENNYWARDSTON_CHROMIUM
# naming one installed elsewhere).
#
#   scripts/readme_page.sh          # from anywhere in the tree; BUILD=dir for another build
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/headless_chromium.sh
build=${BUILD:-build}

if ! chromium=$(find_chromium); then
  echo "readme_page.sh: no chromium on PATH (apt-get install chromium) nor in PENNYWARDSTON_CHROMIUM" >&2
  exit 1
fi
make build BUILD="$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/loans"
"$build/tests/e2e/tour_loan" "$work/loans"
"$build/pennywardston" --html HOUSE --payment 1500 "$work/loans" > "$work/house.html"
headless_chromium "$chromium" --hide-scrollbars --window-size=1000,2300 --screenshot="$work/house.png" \
  "file://$work/house.html" > /dev/null 2> "$work/chromium.log" || {
  cat "$work/chromium.log" >&2
  exit 1
}
cp "$work/house.png" doc/house_page.png
echo "doc/house_page.png: the page of HOUSE at 1500.00 a month"
