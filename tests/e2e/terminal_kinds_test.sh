#!/usr/bin/env bash
# The terminal device on other kinds of terminal than the tests' own (tmux as screen-256color in
# UTF-8): an 8-colour xterm shows the bright colours in bold, a monochrome vt100 shows bold and
# blink alone, and the C locale draws the boxes from the terminal's line-drawing set.
# Usage: terminal_kinds_test.sh PATH-TO-terminal_probe
set -u
HERE=$(cd "${BASH_SOURCE[0]%/*}" && pwd)
. "$HERE/tmux_helpers.sh" || { echo "FAIL: cannot load tmux_helpers.sh"; exit 1; }
tmux_require
PROBE=$(realpath "$1") && [ -x "$PROBE" ] || { echo "FAIL: no probe at '$1'"; exit 1; }
tmux_start 80 25

SO=$'\x0e'

# Runs the probe with TERM and LANG; SCREEN holds its picture, ESCAPED the same with attributes.
probe_as() {
    tmux_run "clear; TERM=$1 LANG=$2 LC_ALL=$2 '$PROBE'; echo \"EXIT=\$?\""
    tmux_wait_for "ESC TWICE OR Q TO END" 5 >/dev/null || fail "the probe did not start as $1 in $2"
    tmux_settle >/dev/null || fail "the screen never stopped changing"
    SCREEN=$(tmux_screen)
    ESCAPED=$(tmux_screen_escaped)
}

end_probe() {
    tmux_keys -l q
    tmux_wait_for "EXIT=0" 5 >/dev/null || fail "the probe did not end with status 0"
}

expect_boxes_in_unicode() {
    grep -qxF "    ┌──────┐" <<<"$SCREEN" || fail "$1: no box top"
    grep -qxF "    │  __  │" <<<"$SCREEN" || fail "$1: no box side"
    grep -qxF "    └──────┘" <<<"$SCREEN" || fail "$1: no box bottom"
}

# For each terminal: the attributes in front of each item, as tmux holds them (\e is Esc).
for kind in "xterm|\\e[1m\\e[33mYELLOW ITEM|\\e[37mGREY ITEM|\\e[1;5m\\e[37mBLINKING" \
            "vt100|\\e[1mYELLOW ITEM|\\e[49m    GREY ITEM|\\e[1;5mBLINKING"; do
    IFS='|' read -r type yellow grey blinking <<<"$kind"
    probe_as "$type" C.UTF-8
    grep -qF "$(printf '%b' "$yellow")" <<<"$ESCAPED" || fail "$type: the yellow item is not '$yellow'"
    grep -qF "$(printf '%b' "$grey")" <<<"$ESCAPED" || fail "$type: the grey item is not '$grey'"
    grep -qF "$(printf '%b' "$blinking")" <<<"$ESCAPED" || fail "$type: colour 31 is not '$blinking'"
    expect_boxes_in_unicode "$type"
    end_probe
done

probe_as screen-256color C
grep -qxF "    lqqqqqqk" <<<"$SCREEN" || fail "C locale: the box top is not line drawing"
grep -qxF "    x  __  x" <<<"$SCREEN" || fail "C locale: the box side is not line drawing"
grep -qxF "    mqqqqqqj" <<<"$SCREEN" || fail "C locale: the box bottom is not line drawing"
grep -qF "${SO}lqqqqqqk" <<<"$ESCAPED" || fail "C locale: the box is not drawn from the line-drawing set"
grep -qF "${SO}x" <<<"$ESCAPED" || fail "C locale: the box side is not drawn from the line-drawing set"
end_probe
echo "PASS"
