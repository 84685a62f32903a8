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
#   tmux_attributes                  every text on the screen with how it is drawn, one a line:
#                                    "ROW|ATTRIBUTES|TEXT", the attributes "bold", "blink" and
#                                    the foreground colour's SGR code ("93", "38;5;11"), or
#                                    "plain"; a text ends where its attributes change
#   tmux_record_output FILE          from now on every byte the pane's programs send the terminal
#                                    goes into FILE (pipe-pane), in place of an earlier recording
#   tmux_row N                       row N (from 1) as plain text
#   tmux_flag NAME                   a pane format flag, e.g. alternate_on, cursor_flag
#   tmux_shell_pid                   the pid of the session's shell
#   tmux_child_pid NAME              the pid of the shell's child process called NAME (from
#                                    /proc, so no procps is needed); empty when there is none
#   tmux_read_count PID              how many bytes process PID has read so far (rchar of
#                                    /proc/PID/io)
#   tmux_wait_read PID COUNT [SECONDS]   waits until process PID has read more than COUNT bytes:
#                                    a key sent to it has been taken, whatever it did with it
#   fail MESSAGE                     prints the message and the screen, exits 1
#
# Menus. The current item of every menu is drawn in yellow (colour 14), the others in grey:
#   tmux_highlighted                 every text on the screen drawn in yellow, one a line
#   tmux_wait_highlighted LABEL [SECONDS]   waits until the item LABEL is drawn in yellow
#   tmux_pick LABEL                  presses Down until the item LABEL is the current one (at
#                                    most 20 times, each waiting for the highlight to move),
#                                    then Enter; on failure says why and returns 1
#
# The program under test, $PROGRAM (each test sets it):
#   tmux_launch_program [--stderr FILE] FOLDER [ARGUMENT...]
#                                    clears the screen and runs the program in FOLDER with the
#                                    ARGUMENTs, its standard error into FILE if given; once it
#                                    ends the shell prints EXIT=its status
#   tmux_skip_title                  waits for the title, skips it with a key and waits for the
#                                    main menu
#   tmux_start_program [--stderr FILE] FOLDER [ARGUMENT...]
#                                    both: the program started, at its main menu
#
# Steps. A walk through the program's screens is a list of steps "WAIT|KEYS" or
# "WAIT|KEYS|CAPTURE": KEYS are tmux send-keys arguments ("Down Enter", "-l 7.25"), or
# "pick LABEL" for the menu item LABEL, or nothing; WAIT is the text the screen shows once they
# are taken (empty: go on at once); CAPTURE names the screen then reached, for the runner's
# capture function.
#   tmux_steps [--until-dead] [--capture FUNCTION] [--what TEXT] STEP...
#                                    takes the steps in order; a step whose keys cannot be
#                                    taken or whose WAIT does not show within 10 s fails the
#                                    test, naming the step (after TEXT). --capture calls
#                                    FUNCTION CAPTURE once a named step's WAIT shows.
#                                    --until-dead: the program may be killed on the way (its
#                                    pane then dead, see remain-on-exit); the walk stops there
#                                    and returns 0
#   tmux_new_loan_steps ARRAY NAME KIND BALANCE RATE ESCROW PAYMENT DATE [FORM QUESTION MENU]
#                                    sets ARRAY to the steps that type a new loan in from the
#                                    main menu and answer Y, back at the main menu; FORM,
#                                    QUESTION and MENU name the captures of the new form, its
#                                    question and the main menu after it
#   tmux_new_loan NAME KIND BALANCE RATE ESCROW PAYMENT DATE
#                                    takes those steps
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

# pipe-pane without a command ends the recording before, if any.
tmux_record_output() {
    tmux -L "$TMUX_SOCKET" pipe-pane || fail "cannot end the pane's recording"
    : >"$1"
    tmux -L "$TMUX_SOCKET" pipe-pane "cat >>'$1'" || fail "cannot record the pane's output"
}

# capture-pane -e writes an attribute only where it changes, also from one row to the next, so
# the state is carried across rows.
tmux_attributes() {
    tmux_screen_escaped | LC_ALL=C awk '
        BEGIN { ESC = sprintf("%c", 27); bold = 0; blink = 0; colour = "" }
        function shown(    words) {
            words = (bold ? "bold " : "") (blink ? "blink " : "") colour
            sub(/ $/, "", words)
            return words == "" ? "plain" : words
        }
        # The text gathered so far, drawn with `attributes`.
        function emit(attributes,    text) {
            text = run
            gsub(/^ +| +$/, "", text)
            if (text != "") print NR "|" attributes "|" text
            run = ""
        }
        function rendition(parameters,    list, n, k, p) {
            n = split(parameters, list, /[;:]/)
            if (n == 0) { bold = 0; blink = 0; colour = "" }
            for (k = 1; k <= n; k++) {
                p = list[k]
                if (p == "" || p == "0") { bold = 0; blink = 0; colour = "" }
                else if (p == "1") bold = 1
                else if (p == "22") bold = 0
                else if (p == "5") blink = 1
                else if (p == "25") blink = 0
                else if (p == "39") colour = ""
                else if (p ~ /^(3[0-7]|9[0-7])$/) colour = p
                else if (p == "38" && list[k + 1] == "5") { colour = "38;5;" list[k + 2]; k += 2 }
                else if (p == "48" && list[k + 1] == "5") k += 2
                else if ((p == "38" || p == "48") && list[k + 1] == "2") k += 4
            }
        }
        # Every piece after the first begins with the rest of an escape sequence.
        {
            n = split($0, pieces, ESC)
            run = ""
            for (i = 1; i <= n; i++) {
                text = pieces[i]
                if (i > 1) {
                    if (match(text, /^\[[0-9;:]*m/)) {
                        before = shown()
                        rendition(substr(text, 2, RLENGTH - 2))
                        if (shown() != before) emit(before)
                    } else if (!match(text, /^\[[0-?]*[ -\/]*[@-~]/)) {
                        RLENGTH = 0
                    }
                    text = substr(text, RLENGTH + 1)
                }
                run = run text
            }
            emit(shown())
        }'
}

tmux_flag() { tmux -L "$TMUX_SOCKET" display-message -p "#{$1}"; }

tmux_shell_pid() { tmux_flag pane_pid; }

tmux_read_count() { sed -n 's/^rchar: //p' "/proc/$1/io" 2>/dev/null; }

_tmux_read_more() { [ "$(tmux_read_count "$1")" -gt "$2" ] 2>/dev/null; }

tmux_wait_read() {
    tmux_poll "${3:-5}" _tmux_read_more "$1" "$2" && return 0
    echo "process $1 read nothing more than $2 bytes in ${3:-5} s"
    return 1
}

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

# ---- Menus ----

# capture-pane -e writes a colour only where it changes, also from one row to the next, so the
# colour of a text is that of the last colour sequence before it, wherever that stands. A yellow
# run is cut at two or more blanks: items of two menus drawn side by side on one row stand
# further apart than the words of one item.
tmux_highlighted() {
    tmux_screen_escaped | LC_ALL=C awk '
        BEGIN { ESC = sprintf("%c", 27); colour = "" }
        function yellow() { return colour == "93" || colour == "38;5;11" }
        function flush(    parts, n, k, text) {
            n = split(run, parts, /   */)
            for (k = 1; k <= n; k++) {
                text = parts[k]
                gsub(/^ +| +$/, "", text)
                if (text != "") print text
            }
            run = ""
        }
        # The foreground colour a Select Graphic Rendition sequence leaves.
        function rendition(parameters,    list, n, k, p) {
            n = split(parameters, list, /[;:]/)
            if (n == 0) colour = ""
            for (k = 1; k <= n; k++) {
                p = list[k]
                if (p == "" || p == "0" || p == "39") colour = ""
                else if (p ~ /^(3[0-7]|9[0-7])$/) colour = p
                else if (p == "38" && list[k + 1] == "5") { colour = "38;5;" list[k + 2]; k += 2 }
                else if (p == "48" && list[k + 1] == "5") k += 2
                else if ((p == "38" || p == "48") && list[k + 1] == "2") k += 4
            }
        }
        # Every piece after the first begins with the rest of an escape sequence.
        {
            n = split($0, pieces, ESC)
            for (i = 1; i <= n; i++) {
                text = pieces[i]
                if (i > 1) {
                    if (match(text, /^\[[0-9;:]*m/)) {
                        rendition(substr(text, 2, RLENGTH - 2))
                        if (!yellow()) flush()
                    } else if (!match(text, /^\[[0-?]*[ -\/]*[@-~]/)) {
                        RLENGTH = 0
                    }
                    text = substr(text, RLENGTH + 1)
                }
                if (yellow()) run = run text
            }
            flush()
        }'
}

_tmux_is_highlighted() { tmux_highlighted | grep -qxF -- "$1"; }

# Texts one a line as one line, "A | B", or "nothing".
_tmux_listed() { if [ -n "$1" ]; then echo "${1//$'\n'/ | }"; else echo nothing; fi; }

tmux_wait_highlighted() {
    local label=$1 seconds=${2:-10}
    tmux_poll "$seconds" _tmux_is_highlighted "$label" && return 0
    echo "timed out waiting for '$label' to be highlighted; in yellow now: $(_tmux_listed "$(tmux_highlighted)")"
    return 1
}

# Whether the yellow texts are other than BEFORE; a dead pane moves nothing any more.
_tmux_highlight_moved() {
    [ "$(tmux_highlighted)" != "$1" ] || [ "$(tmux_flag pane_dead)" = 1 ]
}

# Whether the program (the shell's child pennywardston) sleeps in poll, waiting for its next key:
# everything typed before has been handled. True where no such program runs (a probe).
_tmux_program_waiting() {
    local pid stat call
    pid=$(tmux_child_pid pennywardston)
    [ -n "$pid" ] || return 0
    read -r stat <"/proc/$pid/stat" 2>/dev/null || return 0
    stat=${stat##*) }
    [ "${stat%% *}" = S ] || return 1
    read -r call _ <"/proc/$pid/syscall" 2>/dev/null || call=
    case $call in
        7 | 271) return 0 ;;   # poll and ppoll on x86-64
    esac
    grep -q poll "/proc/$pid/wchan" 2>/dev/null
}

# The keys sent before may still be on their way, so the highlight is read once the program
# waits for its next key and tmux shows what it wrote (the screen stands still for a moment).
# From then on each Down is one new picture, which the program writes in one piece.
tmux_pick() {
    local label=$1 presses=20 shown
    tmux_poll 5 _tmux_program_waiting || { echo "the program never came to wait for a key to pick '$label'"; return 1; }
    _tmux_still_for 0.03 5 >/dev/null || { echo "the screen never settled to pick '$label'"; return 1; }
    shown=$(tmux_highlighted)
    while ! grep -qxF -- "$label" <<<"$shown"; do
        if [ "$presses" = 0 ]; then
            echo "'$label' was never highlighted; in yellow now: $(_tmux_listed "$shown")"
            return 1
        fi
        tmux_keys Down
        presses=$((presses - 1))
        if ! tmux_poll 5 _tmux_highlight_moved "$shown"; then
            echo "Down did not move the highlight on to '$label'; in yellow: $(_tmux_listed "$shown")"
            return 1
        fi
        [ "$(tmux_flag pane_dead)" = 1 ] && { echo "the program ended before '$label' was picked"; return 1; }
        shown=$(tmux_highlighted)
    done
    tmux_keys Enter
}

# ---- The program ----

# The program runs in a subshell of its own, so the pane's shell stays where it was and the
# program is the shell's child (tmux_child_pid finds it by its name).
tmux_launch_program() {
    local stderr="" command folder argument quoted
    if [ "$1" = --stderr ]; then
        printf -v stderr ' 2>%q' "$2"
        shift 2
    fi
    folder=$1
    shift
    printf -v command 'exec %q' "$PROGRAM"
    for argument in "$@"; do
        printf -v quoted ' %q' "$argument"
        command+=$quoted
    done
    printf -v quoted '%q' "$folder"
    tmux_run "clear; (cd $quoted && $command$stderr); echo \"EXIT=\$?\""
}

tmux_skip_title() {
    tmux_wait_for "Brackenvaldholm Presents:" 10 >/dev/null || fail "the program's title did not appear"
    tmux_keys -l x
    tmux_wait_for "PROGRAM MAIN MENU" 10 >/dev/null || fail "no main menu after the title"
}

tmux_start_program() {
    tmux_launch_program "$@"
    tmux_skip_title
}

# ---- Steps ----

# Sets STEP_WAIT, STEP_KEYS and STEP_CAPTURE from the step $1.
tmux_step_parse() {
    IFS='|' read -r STEP_WAIT STEP_KEYS STEP_CAPTURE <<<"$1"
}

# Takes the keys of a step; on failure sets STEP_FAILURE.
_tmux_step_keys() {
    local keys=$1 words
    case $keys in
        "") return 0 ;;
        "pick "*)
            STEP_FAILURE=$(tmux_pick "${keys#pick }") && return 0
            ;;
        *)
            read -r -a words <<<"$keys"
            tmux_keys "${words[@]}" && return 0
            STEP_FAILURE="tmux could not send the keys"
            ;;
    esac
    return 1
}

# The screen holds $1, or the pane's program has ended (TMUX_PANE_ENDED is then set).
_tmux_shows_or_ended() {
    _tmux_screen_holds "$1" && return 0
    [ "$(tmux_flag pane_dead)" = 1 ] || return 1
    TMUX_PANE_ENDED=1
}

# Takes the parsed step: its keys, then its wait. With $1 set, a pane whose program has ended
# ends the wait too (TMUX_PANE_ENDED is then set). On failure sets STEP_FAILURE.
_tmux_step_take() {
    local until_dead=$1
    TMUX_PANE_ENDED=""
    _tmux_step_keys "$STEP_KEYS" || return 1
    [ -z "$STEP_WAIT" ] && return 0
    if [ -n "$until_dead" ]; then
        tmux_poll 10 _tmux_shows_or_ended "$STEP_WAIT" && return 0
    else
        tmux_wait_for "$STEP_WAIT" 10 >/dev/null && return 0
    fi
    STEP_FAILURE="no '$STEP_WAIT' on the screen"
    return 1
}

tmux_steps() {
    local until_dead="" capture="" what="" step i=0
    while [ $# -gt 0 ]; do
        case $1 in
            --until-dead) until_dead=1; shift ;;
            --capture) capture=$2; shift 2 ;;
            --what) what=$2; shift 2 ;;
            *) break ;;
        esac
    done
    for step in "$@"; do
        i=$((i + 1))
        tmux_step_parse "$step"
        if ! _tmux_step_take "$until_dead"; then
            [ -n "$until_dead" ] && [ "$(tmux_flag pane_dead)" = 1 ] && return 0
            fail "${what}step $i of $# ($step): $STEP_FAILURE"
        fi
        [ -n "$TMUX_PANE_ENDED" ] && return 0
        if [ -n "$STEP_CAPTURE" ] && [ -n "$capture" ]; then "$capture" "$STEP_CAPTURE"; fi
    done
}

tmux_new_loan_steps() {
    local -n _steps_into=$1
    shift
    [ $# -ge 7 ] || fail "tmux_new_loan_steps needs an array and seven values, got: $*"
    local _form=${8:-} _question=${9:-} _menu=${10:-}
    _steps_into=("ENTER THE NAME OF YOUR LOAN|pick START A NEW LOAN|$_form"
                 "|-l $1" "|Enter" "|-l $2" "|Enter" "|-l $3" "|Enter" "|-l $4" "|Enter"
                 "|-l $5" "|Enter" "|-l $6" "|Enter" "|-l $7"
                 "IS THE INFORMATION CORRECT?|Enter|$_question"
                 "PROGRAM MAIN MENU|-l Y|$_menu")
}

tmux_new_loan() {
    local new_loan
    tmux_new_loan_steps new_loan "$@"
    tmux_steps --what "the new loan $1: " "${new_loan[@]}"
}
