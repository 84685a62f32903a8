# Helpers for tests that drive a program in a detached tmux session. Source this file, then:
#
#   tmux_start [WIDTH HEIGHT]        a session running a plain bash in a fresh temporary folder
#                                    ($TMUX_WORKDIR), 80 x 25 unless given, no status line,
#                                    TERM=screen-256color, LANG=C.UTF-8; the server is killed
#                                    and the folder removed when the test script exits.
#   tmux_window DIR                  a new window with the same plain bash in DIR; it becomes the
#                                    current one, which every helper below works on
#   tmux_select WINDOW               makes window WINDOW (0 is the first) the current one
#   tmux_run COMMAND...              types a command line into that shell and presses Enter
#   tmux_keys KEY...                 sends tmux key names (Down, M-d, F1, Escape, Enter, ...)
#   tmux_wait_for TEXT [SECONDS]     waits until the screen holds TEXT (fixed string; default
#                                    10 s); on time-out prints the screen and returns 1
#   tmux_wait_gone TEXT [SECONDS]    waits until the screen no longer holds TEXT
#   tmux_settle [SECONDS]            waits until the screen (colours included) stops changing:
#                                    a screen may reach the terminal in more than one write; on
#                                    time-out (default 5 s) prints the screen and returns 1
#   tmux_poll SECONDS COMMAND...     runs COMMAND every 20 ms until it succeeds; 1 on time-out
#   tmux_screen                      the screen as plain text
#   tmux_screen_escaped              the screen with colour escape sequences (capture-pane -e)
#   tmux_row N                       row N (from 1) as plain text
#   tmux_flag NAME                   a pane format flag, e.g. alternate_on, cursor_flag
#   tmux_shell_pid                   the pid of the session's shell
#   tmux_child_pid NAME              the pid of the shell's child process called NAME (from
#                                    /proc, so no procps is needed); empty when there is none
#   fail MESSAGE                     prints the message and the screen, exits 1
#
# Missing tmux is not a failure of the program: `tmux_require` exits 77 (ctest SKIP_RETURN_CODE).

tmux_require() {
    if ! command -v tmux >/dev/null 2>&1; then
        echo "SKIP: tmux is not installed"
        exit 77
    fi
}

tmux_cleanup() {
    if [ -n "${TMUX_SOCKET:-}" ]; then tmux -L "$TMUX_SOCKET" kill-server >/dev/null 2>&1 || true; fi
    if [ -n "${TMUX_WORKDIR:-}" ]; then rm -rf "$TMUX_WORKDIR"; fi
}

# The plain shell every window runs: no rc files, no history, a "$ " prompt.
_tmux_shell() {
    echo "env -i PATH=\"$PATH\" HOME=\"$TMUX_WORKDIR\" TERM=screen-256color LANG=C.UTF-8 HISTFILE=/dev/null PS1='$ ' bash --norc --noprofile"
}

tmux_start() {
    local width=${1:-80} height=${2:-25}
    tmux_require
    TMUX_SOCKET="pw-e2e-$$-$RANDOM"
    TMUX_WORKDIR=$(mktemp -d "${TMPDIR:-/tmp}/pennywardston-e2e-XXXXXX")
    trap tmux_cleanup EXIT
    printf 'set -g status off\nset -g default-terminal screen-256color\nset -g history-limit 0\n' \
        > "$TMUX_WORKDIR/.tmux.conf"
    unset TMUX
    LANG=C.UTF-8 LC_ALL=C.UTF-8 tmux -L "$TMUX_SOCKET" -f "$TMUX_WORKDIR/.tmux.conf" \
        new-session -d -x "$width" -y "$height" -c "$TMUX_WORKDIR" "$(_tmux_shell)" \
        || { echo "cannot start tmux"; exit 1; }
    tmux_wait_for '$' 10 >/dev/null || fail "the shell in tmux did not start"
}

tmux_window() {
    tmux -L "$TMUX_SOCKET" new-window -c "$1" "$(_tmux_shell)" || fail "cannot open a tmux window in $1"
    tmux_wait_for '$' 10 >/dev/null || fail "the shell in the new tmux window did not start"
}

tmux_select() { tmux -L "$TMUX_SOCKET" select-window -t ":$1" || fail "no tmux window $1"; }

tmux_keys() { tmux -L "$TMUX_SOCKET" send-keys "$@"; }

tmux_run() {
    tmux -L "$TMUX_SOCKET" send-keys -l -- "$*"
    tmux -L "$TMUX_SOCKET" send-keys Enter
}

tmux_screen() { tmux -L "$TMUX_SOCKET" capture-pane -p; }

tmux_screen_escaped() { tmux -L "$TMUX_SOCKET" capture-pane -p -e; }

tmux_row() { tmux_screen | sed -n "${1}p"; }

tmux_flag() { tmux -L "$TMUX_SOCKET" display-message -p "#{$1}"; }

tmux_shell_pid() { tmux_flag pane_pid; }

tmux_child_pid() {
    local name=$1 parent pid rest comm after ppid _
    parent=$(tmux_shell_pid)
    for stat in /proc/[0-9]*/stat; do
        { read -r pid rest <"$stat"; } 2>/dev/null || continue
        # Fields after the pid: (comm) state ppid ...; comm may hold blanks, so cut at the last ")".
        comm=${rest#(}
        comm=${comm%)*}
        after=${rest##*) }
        read -r _ ppid _ <<<"$after"
        if [ "$ppid" = "$parent" ] && [ "$comm" = "${name:0:15}" ]; then
            echo "$pid"
            return 0
        fi
    done
}

# Microseconds since the epoch; the decimal sign of EPOCHREALTIME follows the locale.
_tmux_clock() { TMUX_CLOCK=${EPOCHREALTIME//[!0-9]/}; }

tmux_poll() {
    local seconds=$1 deadline
    shift
    _tmux_clock
    deadline=$((TMUX_CLOCK + seconds * 1000000))
    until "$@"; do
        _tmux_clock
        [ "$TMUX_CLOCK" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}

_tmux_screen_holds() { tmux_screen | grep -qF -- "$1"; }
_tmux_screen_lacks() { ! _tmux_screen_holds "$1"; }

_tmux_wait() {
    local want=$1 text=$2 seconds=${3:-10}
    if [ "$want" = present ]; then
        tmux_poll "$seconds" _tmux_screen_holds "$text" && return 0
    else
        tmux_poll "$seconds" _tmux_screen_lacks "$text" && return 0
    fi
    echo "timed out waiting for '$text' to be $want; the screen:"
    tmux_screen
    return 1
}

tmux_wait_for() { _tmux_wait present "$@"; }
tmux_wait_gone() { _tmux_wait absent "$@"; }

tmux_settle() { _tmux_still_for 0.05 "${1:-5}"; }

# _tmux_still_for INTERVAL SECONDS: waits until two pictures INTERVAL seconds apart are the same;
# after SECONDS prints the screen and returns 1. The interval is how long a screen must stand
# still to count as drawn.
_tmux_still_for() {
    local interval=$1 seconds=$2 before now deadline
    _tmux_clock
    deadline=$((TMUX_CLOCK + seconds * 1000000))
    now=$(tmux_screen_escaped)
    while :; do
        before=$now
        sleep "$interval"
        now=$(tmux_screen_escaped)
        [ "$now" = "$before" ] && return 0
        _tmux_clock
        if [ "$TMUX_CLOCK" -ge "$deadline" ]; then
            echo "the screen was still changing after $seconds s; the screen:"
            tmux_screen
            return 1
        fi
    done
}

fail() {
    echo "FAIL: $*"
    echo "---- screen ----"
    tmux_screen 2>/dev/null || true
    exit 1
}
