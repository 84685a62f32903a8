#!/usr/bin/env bash
# The HTML page in a real browser: headless Chromium loads the README tour's page (with a chosen
# payment) and must find what the program wrote: its DOM holds both charts and every table, with
# nothing logged for the page; a screenshot of the window's size is far from blank and each
# chart's box in it holds every colour the chart is drawn in; the page fetches nothing; and
# printed to PDF each of its six sections starts a page of its own. Skipped (77) where no
# Chromium is found.
#
#   html_browser_test.sh TOUR_LOAN PENNYWARDSTON
set -euo pipefail
tour_loan=$1
program=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/headless_chromium.sh"

if ! chromium=$(find_chromium); then
  echo "no chromium on PATH (or in PENNYWARDSTON_CHROMIUM): skipped"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/loans"
"$tour_loan" "$work/loans"
"$program" --html HOUSE --payment 1500 "$work/loans" > "$work/house.html"
echo '<!DOCTYPE html><html lang="en"><head><title>blank</title></head><body></body></html>' > "$work/blank.html"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# What the browser made of the page: the DOM after loading it. Chromium's log has the page's
# console and every load that failed or was refused; its own complaints about the machine
# (D-Bus, the GPU, the sandbox) are no business of the page.
page_log='CONSOLE|net::ERR|Failed to load|Refused to|Uncaught'
headless_chromium "$chromium" --enable-logging=stderr --v=0 --dump-dom "file://$work/house.html" \
  > "$work/dom.html" 2> "$work/dom.log"
! grep -E "$page_log" "$work/dom.log" || fail "the browser logged the above for the page"
for wanted in '<svg class="chart" id="balance-chart"' '<svg class="chart" id="years-chart"' \
  '<polyline class="line recorded"' '<polyline class="line at-minimum"' '<polyline class="line at-payment"' \
  '<table id="summary">' '<table id="totals">' '<table id="early-payoff">' '<table id="payoff-comparison">' \
  '<table id="years-table">' '<table id="payments-table">' '<table id="schedule-table">' \
  '<table id="schedule-at-payment-table">' '<td id="summary-balance">119144.91</td>' \
  'is AUGUST, 2046</p>'; do
  grep -qF "$wanted" "$work/dom.html" || fail "the DOM has no $wanted"
done
[ "$(grep -o '<circle ' "$work/dom.html" | wc -l)" -eq 6 ] || fail "the balance chart has not 6 points"

# A screenshot of 1000 x 2400: a PNG of that size, and much more than a blank page's.
shoot() {
  headless_chromium "$chromium" --hide-scrollbars --window-size=1000,2400 --screenshot="$2" "file://$1" \
    > /dev/null 2> "$2.log"
}
shoot "$work/house.html" "$work/house.png"
shoot "$work/blank.html" "$work/blank.png"
size_of() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
[ "$(head -c 8 "$work/house.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the screenshot is no PNG"
[ "$(size_of "$work/house.png")" = 1000x2400 ] || fail "the screenshot is $(size_of "$work/house.png"), not 1000x2400"
page_bytes=$(stat -c %s "$work/house.png")
blank_bytes=$(stat -c %s "$work/blank.png")
[ "$page_bytes" -gt $((blank_bytes * 5)) ] || fail "the screenshot ($page_bytes bytes) looks blank (a blank page: $blank_bytes)"

# The screenshot's charts: the probe (html_probe.html) lays the page out again at the
# screenshot's size and counts, in each chart's box of the screenshot, the pixels of every colour
# the chart's shapes are drawn in; each must be there. It also counts what the page fetched:
# nothing. Its own console line shows that the log would hold the page's.
cp "$here/html_probe.html" "$work/probe.html"
headless_chromium "$chromium" --allow-file-access-from-files --enable-logging=stderr --v=0 --window-size=1000,2400 \
  --dump-dom "file://$work/probe.html" > "$work/probe.dom" 2> "$work/probe.log"
sed -n '/<pre id="result">/,/<\/pre>/p' "$work/probe.dom" | sed 's/<[^>]*>//g' > "$work/probe.txt"
grep -q 'probe done' "$work/probe.log" || fail "the probe's console line is not in the browser's log"
grep -qx 'fetched 0' "$work/probe.txt" || fail "the page fetched something: $(head -n 1 "$work/probe.txt")"
for chart in balance-chart years-chart; do
  colours=$(grep -c "^$chart #" "$work/probe.txt" || true)
  [ "$colours" -ge 3 ] || fail "$chart: $colours colours counted ($(grep "^$chart" "$work/probe.txt"))"
done
while read -r chart colour count; do
  [ "$count" -ge 20 ] || fail "$chart: only $count pixels of $colour in its box of the screenshot"
done < <(grep -E '^(balance|years)-chart #' "$work/probe.txt")
cat "$work/probe.txt"

# Printed: every section on a page of its own.
headless_chromium "$chromium" --no-pdf-header-footer --print-to-pdf="$work/house.pdf" "file://$work/house.html" \
  > /dev/null 2> "$work/pdf.log"
pages=$(grep -ac '/Type /Page$' "$work/house.pdf" || true)
[ "$pages" -ge 6 ] || fail "printed on $pages pages, fewer than its 6 sections"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "the page renders: both charts and every table in the DOM, a ${page_bytes}-byte screenshot, $pages printed pages"
