#include "console/terminal_device.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include "console/failure.h"
#include "console/size_message.h"

namespace pennywardston {

namespace {

constexpr int kEscapeDelayMs = 25;
// Ctrl-L: the terminal's picture is drawn again whole; no key of the program.
constexpr int kRedrawKey = 12;

// Code page 437 as Unicode. Character 0 shows as a blank, as on the PC.
constexpr wchar_t kCodePage437[256] = {
    L' ',    L'\u263A', L'\u263B', L'\u2665', L'\u2666', L'\u2663', L'\u2660', L'\u2022',
    L'\u25D8', L'\u25CB', L'\u25D9', L'\u2642', L'\u2640', L'\u266A', L'\u266B', L'\u263C',
    L'\u25BA', L'\u25C4', L'\u2195', L'\u203C', L'\u00B6', L'\u00A7', L'\u25AC', L'\u21A8',
    L'\u2191', L'\u2193', L'\u2192', L'\u2190', L'\u221F', L'\u2194', L'\u25B2', L'\u25BC',
    L' ', L'!', L'"', L'#', L'$', L'%', L'&', L'\'', L'(', L')', L'*', L'+', L',', L'-', L'.', L'/',
    L'0', L'1', L'2', L'3', L'4', L'5', L'6', L'7', L'8', L'9', L':', L';', L'<', L'=', L'>', L'?',
    L'@', L'A', L'B', L'C', L'D', L'E', L'F', L'G', L'H', L'I', L'J', L'K', L'L', L'M', L'N', L'O',
    L'P', L'Q', L'R', L'S', L'T', L'U', L'V', L'W', L'X', L'Y', L'Z', L'[', L'\\', L']', L'^', L'_',
    L'`', L'a', L'b', L'c', L'd', L'e', L'f', L'g', L'h', L'i', L'j', L'k', L'l', L'm', L'n', L'o',
    L'p', L'q', L'r', L's', L't', L'u', L'v', L'w', L'x', L'y', L'z', L'{', L'|', L'}', L'~', L'\u2302',
    L'\u00C7', L'\u00FC', L'\u00E9', L'\u00E2', L'\u00E4', L'\u00E0', L'\u00E5', L'\u00E7',
    L'\u00EA', L'\u00EB', L'\u00E8', L'\u00EF', L'\u00EE', L'\u00EC', L'\u00C4', L'\u00C5',
    L'\u00C9', L'\u00E6', L'\u00C6', L'\u00F4', L'\u00F6', L'\u00F2', L'\u00FB', L'\u00F9',
    L'\u00FF', L'\u00D6', L'\u00DC', L'\u00A2', L'\u00A3', L'\u00A5', L'\u20A7', L'\u0192',
    L'\u00E1', L'\u00ED', L'\u00F3', L'\u00FA', L'\u00F1', L'\u00D1', L'\u00AA', L'\u00BA',
    L'\u00BF', L'\u2310', L'\u00AC', L'\u00BD', L'\u00BC', L'\u00A1', L'\u00AB', L'\u00BB',
    L'\u2591', L'\u2592', L'\u2593', L'\u2502', L'\u2524', L'\u2561', L'\u2562', L'\u2556',
    L'\u2555', L'\u2563', L'\u2551', L'\u2557', L'\u255D', L'\u255C', L'\u255B', L'\u2510',
    L'\u2514', L'\u2534', L'\u252C', L'\u251C', L'\u2500', L'\u253C', L'\u255E', L'\u255F',
    L'\u255A', L'\u2554', L'\u2569', L'\u2566', L'\u2560', L'\u2550', L'\u256C', L'\u2567',
    L'\u2568', L'\u2564', L'\u2565', L'\u2559', L'\u2558', L'\u2552', L'\u2553', L'\u256B',
    L'\u256A', L'\u2518', L'\u250C', L'\u2588', L'\u2584', L'\u258C', L'\u2590', L'\u2580',
    L'\u03B1', L'\u00DF', L'\u0393', L'\u03C0', L'\u03A3', L'\u03C3', L'\u00B5', L'\u03C4',
    L'\u03A6', L'\u0398', L'\u03A9', L'\u03B4', L'\u221E', L'\u03C6', L'\u03B5', L'\u2229',
    L'\u2261', L'\u00B1', L'\u2265', L'\u2264', L'\u2320', L'\u2321', L'\u00F7', L'\u2248',
    L'\u00B0', L'\u2219', L'\u00B7', L'\u221A', L'\u207F', L'\u00B2', L'\u25A0', L'\u00A0',
};

// PC colours 0 to 7 (black, blue, green, cyan, red, magenta, brown, grey) as curses colours.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The line-drawing characters a terminal without UTF-8 can still show; 0 for none.
chtype lineDrawing(std::uint8_t character) {
    switch (character) {
        case 179: return ACS_VLINE;
        case 180: return ACS_RTEE;
        case 191: return ACS_URCORNER;
        case 192: return ACS_LLCORNER;
        case 193: return ACS_BTEE;
        case 194: return ACS_TTEE;
        case 195: return ACS_LTEE;
        case 196: return ACS_HLINE;
        case 197: return ACS_PLUS;
        case 217: return ACS_LRCORNER;
        case 218: return ACS_ULCORNER;
        case 219: return ACS_BLOCK;
        default: return 0;
    }
}

// What the signal handler needs, set up while the terminal is ours. Plain data only: the handler
// may touch nothing else.
volatile sig_atomic_t gPendingSignal = 0;
volatile sig_atomic_t gSuspendPending = 0;
bool gHaveSavedModes = false;
struct termios gSavedModes;
char gEmergencyReset[256];
std::size_t gEmergencyResetLength = 0;

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};
struct sigaction gPreviousActions[std::size(kHandledSignals)];
bool gDeviceExists = false;

void onSignal(int signalNumber) {
    if (signalNumber == SIGTSTP) {
        gSuspendPending = 1;
        return;
    }
    if (gPendingSignal == 0) {
        gPendingSignal = signalNumber;
        return;
    }
    // The program did not come back to the device after the first signal: give the terminal
    // back with what is safe inside a handler and end now.
    if (gHaveSavedModes) ::tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
    if (gEmergencyResetLength > 0 && ::write(STDOUT_FILENO, gEmergencyReset, gEmergencyResetLength) < 0) {
        // Nothing more can be done for the terminal.
    }
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

void appendCapability(std::string& text, const char* name) {
    char* value = ::tigetstr(const_cast<char*>(name));
    if (value != nullptr && value != reinterpret_cast<char*>(-1)) text += value;
}

std::string capabilityWithNumber(const char* name, int number) {
    char* value = ::tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    const char* filled = ::tiparm(value, number);
    return filled == nullptr ? std::string{} : std::string(filled);
}

bool hasCapability(const char* name) {
    char* value = ::tigetstr(const_cast<char*>(name));
    return value != nullptr && value != reinterpret_cast<char*>(-1);
}

// Refuses, before curses takes the terminal, a terminal the program cannot draw on: an unknown
// type, or one that cannot place the cursor or clear the screen (TERM=dumb), which would run
// blind with keys still acting.
void checkTerminalCanDraw() {
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') throw Failure(kDeviceIoError, "TERM is not set, so the terminal type is unknown");
    int error = 0;
    if (::setupterm(type, STDOUT_FILENO, &error) != OK) {
        if (error == -1) throw Failure(kDeviceIoError, "no terminal descriptions (terminfo) were found");
        throw Failure(kDeviceIoError, std::string("the terminal type '") + type + "' is unknown");
    }
    const bool canDraw = hasCapability("cup") && hasCapability("clear");
    ::del_curterm(cur_term);
    if (!canDraw)
        throw Failure(kDeviceIoError,
                      std::string("the terminal '") + type + "' cannot place the cursor or clear the screen");
}

long long monotonicMs() {
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void appendUtf8(std::string& out, wchar_t character) {
    auto code = static_cast<unsigned>(character);
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

TerminalDevice::TerminalDevice() {
    if (gDeviceExists) throw Failure(kUnknownFailure, "the terminal is already in use");
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
        throw Failure(kDeviceIoError, "standard input and output must be a terminal");

    checkTerminalCanDraw();

    std::setlocale(LC_ALL, "");
    utf8_ = std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;

    gHaveSavedModes = ::tcgetattr(STDIN_FILENO, &gSavedModes) == 0;
    gPendingSignal = 0;
    gSuspendPending = 0;
    // Installed before curses starts, so that curses leaves these signals to us.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a signal must end a wait in poll at once
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
        ::sigaction(kHandledSignals[i], &action, &gPreviousActions[i]);
        // Started where suspending was switched off (no job control): nothing could resume it.
        if (kHandledSignals[i] == SIGTSTP && gPreviousActions[i].sa_handler == SIG_IGN)
            ::sigaction(SIGTSTP, &gPreviousActions[i], nullptr);
    }

    SCREEN* screen = ::newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        for (std::size_t i = 0; i < std::size(kHandledSignals); ++i)
            ::sigaction(kHandledSignals[i], &gPreviousActions[i], nullptr);
        throw Failure(kDeviceIoError, "the terminal type is unknown");
    }
    screenHandle_ = screen;
    active_ = true;
    gDeviceExists = true;

    ::set_escdelay(kEscapeDelayMs);
    ::raw();
    // Raw input, but Ctrl-C and the other signal keys still work: they end the program cleanly.
    struct termios modes {};
    if (::tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_lflag |= ISIG;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
        ::def_prog_mode();
    }
    ::noecho();
    ::nonl();
    ::keypad(stdscr, TRUE);
    ::nodelay(stdscr, TRUE);
    ::intrflush(stdscr, FALSE);
    ::curs_set(0);

    colours_ = ::has_colors();
    if (colours_) {
        ::start_color();
        sixteenColours_ = COLORS >= 16 && COLOR_PAIRS > 16;
        for (short i = 0; i < 8; ++i) ::init_pair(static_cast<short>(1 + i), kCursesColour[i], COLOR_BLACK);
        if (sixteenColours_) {
            for (short i = 0; i < 8; ++i)
                ::init_pair(static_cast<short>(9 + i), static_cast<short>(kCursesColour[i] + 8), COLOR_BLACK);
        }
    }

    std::string reset;
    appendCapability(reset, "sgr0");
    appendCapability(reset, "cnorm");
    appendCapability(reset, "rmkx");
    appendCapability(reset, "rmcup");
    gEmergencyResetLength = reset.size() < sizeof gEmergencyReset ? reset.size() : 0;
    std::memcpy(gEmergencyReset, reset.data(), gEmergencyResetLength);

    current_.clear();
    handleResize();
}

TerminalDevice::~TerminalDevice() { restore(true); }

void TerminalDevice::restore(bool reprint) {
    if (!active_) return;
    active_ = false;
    ::endwin();
    if (reprint) reprintLastScreen();
    std::fflush(stdout);
    ::delscreen(static_cast<SCREEN*>(screenHandle_));
    screenHandle_ = nullptr;
    gEmergencyResetLength = 0;
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i)
        ::sigaction(kHandledSignals[i], &gPreviousActions[i], nullptr);
    gDeviceExists = false;
}

void TerminalDevice::actOnSignal() {
    if (gSuspendPending != 0) suspend();
    int signalNumber = gPendingSignal;
    if (signalNumber == 0) return;
    // A hung-up terminal cannot be drawn on any more.
    restore(signalNumber != SIGHUP);
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
    ::_exit(128 + signalNumber);
}

void TerminalDevice::suspend() {
    gSuspendPending = 0;
    ::endwin();
    std::fflush(stdout);
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction ours {};
    ::sigaction(SIGTSTP, &stop, &ours);
    ::raise(SIGTSTP);  // stopped here until the shell continues the program (fg)
    ::sigaction(SIGTSTP, &ours, nullptr);
    // The terminal may have changed size while the shell had it, without a word to the program.
    struct winsize size {};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
        (size.ws_row != LINES || size.ws_col != COLS))
        ::resize_term(size.ws_row, size.ws_col);
    // The next refresh takes the terminal back into the program's modes; the keypad's mode, which
    // the end of curses mode switched off, is asked for again, or the arrows would not decode.
    handleResize();
    ::keypad(stdscr, TRUE);
}

void TerminalDevice::reprintLastScreen() const {
    // Only a picture the terminal really shows: none while the size message stood instead.
    if (!havePresented_ || !shownValid_) return;
    int lastRow = 0;
    for (int row = drawnRows_; row >= 1 && lastRow == 0; --row)
        if (!shown_.trimmedRow(row).empty()) lastRow = row;

    std::string reset;
    appendCapability(reset, "sgr0");
    std::string out;
    for (int row = 1; row <= lastRow; ++row) {
        int length = static_cast<int>(shown_.trimmedRow(row).size());
        int colour = -1;
        for (int column = 1; column <= length; ++column) {
            const Cell& cell = shown_.at(row, column);
            if (cell.colour != colour && colours_) {
                colour = cell.colour;
                out += reset;
                out += capabilityWithNumber("setab", COLOR_BLACK);
                bool bright = (colour & 8) != 0;
                if (sixteenColours_ || !bright) {
                    out += capabilityWithNumber("setaf", kCursesColour[colour & 7] + (bright ? 8 : 0));
                } else {
                    out += capabilityWithNumber("setaf", kCursesColour[colour & 7]);
                    appendCapability(out, "bold");
                }
                if ((colour & 16) != 0) appendCapability(out, "blink");
            }
            wchar_t glyph = kCodePage437[cell.character];
            if (utf8_ && ::wcwidth(glyph) == 1) {
                appendUtf8(out, glyph);
            } else if (cell.character >= 32 && cell.character < 127) {
                out += static_cast<char>(cell.character);
            } else {
                out += lineDrawing(cell.character) != 0 ? '+' : '?';
            }
        }
        out += reset;
        out += '\n';
    }
    std::fputs(out.c_str(), stdout);
}

void TerminalDevice::drawCell(int row, int column, const Cell& cell) {
    attr_t attributes = A_NORMAL;
    short pair = 0;
    const int colour = cell.colour;
    if (colours_) {
        if (sixteenColours_) {
            pair = static_cast<short>(1 + (colour & 15));
        } else {
            pair = static_cast<short>(1 + (colour & 7));
            if ((colour & 8) != 0) attributes |= A_BOLD;
        }
    } else if ((colour & 8) != 0) {
        attributes |= A_BOLD;
    }
    if ((colour & 16) != 0) attributes |= A_BLINK;

    // The bottom-right cell cannot advance the cursor; the character is stored all the same.
    if (utf8_) {
        wchar_t glyph[2] = {kCodePage437[cell.character], L'\0'};
        if (::wcwidth(glyph[0]) != 1) glyph[0] = L'?';
        cchar_t wide {};
        ::setcchar(&wide, glyph, attributes, pair, nullptr);
        ::mvwadd_wch(stdscr, row - 1, column - 1, &wide);
        return;
    }
    chtype narrow = cell.character;
    if (cell.character < 32 || cell.character >= 127) {
        narrow = cell.character == 0 ? ' ' : lineDrawing(cell.character);
        if (narrow == 0) narrow = '?';
    }
    ::mvwaddch(stdscr, row - 1, column - 1, narrow | attributes | static_cast<chtype>(COLOR_PAIR(pair)));
}

void TerminalDevice::present(const Screen& screen) {
    actOnSignal();
    current_ = screen;
    havePresented_ = true;
    drawChanges();
}

void TerminalDevice::drawChanges() {
    if (tooSmall_) return;
    bool changed = false;
    for (int row = 1; row <= drawnRows_; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column) {
            const Cell& cell = current_.at(row, column);
            if (shownValid_ && shown_.at(row, column) == cell) continue;
            drawCell(row, column, cell);
            shown_.at(row, column) = cell;
            changed = true;
        }
    }
    shownValid_ = true;
    if (changed) {
        ::wnoutrefresh(stdscr);
        ::doupdate();
    }
}

void TerminalDevice::showTooSmallMessage() {
    ::werase(stdscr);
    ::clearok(curscr, TRUE);
    ::wattrset(stdscr, A_BOLD);
    const std::vector<std::string> message = sizeMessage(COLS, LINES);
    for (int row = 0; row < static_cast<int>(message.size()) && row < LINES; ++row)
        ::mvwaddnstr(stdscr, row, 0, message[static_cast<std::size_t>(row)].c_str(), COLS);
    ::wattrset(stdscr, A_NORMAL);
    ::wrefresh(stdscr);
}

void TerminalDevice::redrawWhole() {
    if (tooSmall_) {
        showTooSmallMessage();
        shownValid_ = false;
        return;
    }
    ::werase(stdscr);
    ::clearok(curscr, TRUE);
    shownValid_ = false;
    drawChanges();
}

void TerminalDevice::handleResize() {
    tooSmall_ = !terminalLargeEnough(COLS, LINES);
    // A terminal of 24 rows shows rows 1 to 24, which hold every text of every screen.
    drawnRows_ = LINES < Screen::kRows ? LINES : Screen::kRows;
    // Also when it stays large enough: curses has resized its window and the picture is drawn
    // again whole.
    redrawWhole();
}

int TerminalDevice::drainInput() {
    int codes = 0;
    for (;;) {
        int code = ::wgetch(stdscr);
        if (code == ERR) break;
        ++codes;
        if (code == KEY_RESIZE) {
            handleResize();
            continue;
        }
        if (code == kRedrawKey) {
            // Whatever another program wrote over the screen goes.
            redrawWhole();
            continue;
        }
        decoder_.feed(code);
    }
    decoder_.endOfBurst();
    // Keys typed at the size message were typed at a screen the user could not see.
    if (tooSmall_) decoder_.discardAll();
    return codes;
}

bool TerminalDevice::waitForInput(int milliseconds) {
    const long long deadline = monotonicMs() + milliseconds;
    for (;;) {
        long long remaining = deadline - monotonicMs();
        if (remaining < 0) remaining = 0;
        struct pollfd input {STDIN_FILENO, POLLIN, 0};
        int ready = ::poll(&input, 1, static_cast<int>(remaining));
        actOnSignal();
        if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            // The terminal has gone away: end as a hang-up would.
            gPendingSignal = SIGHUP;
            actOnSignal();
        }
        if (ready > 0 || (ready < 0 && errno == EINTR)) {
            int codes = drainInput();
            if (!decoder_.empty()) return true;
            if (ready > 0 && codes == 0) {
                // Readable but nothing to read: do not turn this into a busy loop.
                struct timespec pauseTime {0, 10 * 1000000};
                ::nanosleep(&pauseTime, nullptr);
            }
        }
        if (ready == 0 || remaining == 0) return false;
    }
}

bool TerminalDevice::keyWaiting(int timeoutMs) {
    actOnSignal();
    if (decoder_.empty()) drainInput();
    if (!decoder_.empty()) return true;
    if (timeoutMs <= 0) return false;
    return waitForInput(timeoutMs);
}

std::string TerminalDevice::takeKey() {
    actOnSignal();
    if (decoder_.empty()) drainInput();
    return decoder_.take();
}

float TerminalDevice::clock() {
    actOnSignal();
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct tm local {};
    ::localtime_r(&now.tv_sec, &local);
    long double seconds = static_cast<long double>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) +
                          static_cast<long double>(now.tv_nsec) / 1.0e9L;
    return static_cast<float>(seconds);
}

void TerminalDevice::sleep(int milliseconds) {
    actOnSignal();
    const long long deadline = monotonicMs() + milliseconds;
    // Keys typed meanwhile are read into the queue, in order, so the wait does not spin on them.
    for (long long remaining = milliseconds; remaining > 0; remaining = deadline - monotonicMs())
        waitForInput(static_cast<int>(remaining));
}

}  // namespace pennywardston
