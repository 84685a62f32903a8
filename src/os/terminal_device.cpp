// TerminalDevice: taking the terminal and giving it back, and drawing on it. Keys and waiting are
// in terminal_device_input.cpp.
#include "os/terminal_device.h"

#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "base/failure.h"
#include "os/code_page_437.h"
#include "os/screen_reprint.h"
#include "os/size_message.h"
#include "os/terminal_capabilities.h"
#include "os/terminal_signals.h"

namespace pennywardston {

namespace {

constexpr int kEscapeDelayMs = 25;

bool gDeviceExists = false;

}  // namespace

TerminalDevice::TerminalDevice() {
    if (gDeviceExists) throw Failure(FailureKind::Unknown, "the terminal is already in use");
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
        throw Failure(FailureKind::DeviceIo, "standard input and output must be a terminal");

    checkTerminalCanDraw();

    std::setlocale(LC_ALL, "");
    utf8_ = std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;

    // Installed before curses starts, so that curses leaves these signals to us.
    terminal_signals::install();

    SCREEN* screen = ::newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        terminal_signals::uninstall();
        throw Failure(FailureKind::DeviceIo, "the terminal type is unknown");
    }
    screenHandle_ = screen;
    active_ = true;
    gDeviceExists = true;

    ::set_escdelay(kEscapeDelayMs);
    ::raw();
    // Raw input, but Ctrl-C and the other signal keys still work: they end the program cleanly.
    // A terminal that refuses the change stays in raw mode, where Ctrl-C comes as a key instead.
    struct termios modes {};
    if (::tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_lflag |= ISIG;
        if (::tcsetattr(STDIN_FILENO, TCSANOW, &modes) == 0) ::def_prog_mode();
    }
    ::noecho();
    ::nonl();
    ::keypad(stdscr, TRUE);
    ::nodelay(stdscr, TRUE);
    ::intrflush(stdscr, FALSE);
    ::curs_set(0);

    const bool hasColours = ::has_colors();
    if (hasColours) ::start_color();
    colours_ = colourDepthOf(hasColours, COLORS, COLOR_PAIRS);
    short pair = 0;
    for (short foreground : colourPairs(colours_)) ::init_pair(++pair, foreground, COLOR_BLACK);

    terminal_signals::setEmergencyReset(capabilityText("sgr0") + capabilityText("cnorm") + capabilityText("rmkx") +
                                        capabilityText("rmcup"));

    current_.clear();
    handleResize();
}

TerminalDevice::~TerminalDevice() { restore(true); }

void TerminalDevice::restore(bool reprint) {
    if (!active_) return;
    active_ = false;
    ::endwin();
    // Only a picture the terminal really shows: none while the size message stood instead.
    if (reprint && havePresented_ && shownValid_)
        std::fputs(screenReprint(shown_, drawnRows_, utf8_, colours_).c_str(), stdout);
    std::fflush(stdout);
    ::delscreen(static_cast<SCREEN*>(screenHandle_));
    screenHandle_ = nullptr;
    terminal_signals::uninstall();
    gDeviceExists = false;
}

void TerminalDevice::actOnSignal() {
    if (terminal_signals::takeSuspendRequest()) suspend();
    endOnSignal();
}

void TerminalDevice::endOnSignal() {
    const int signalNumber = terminal_signals::pending();
    if (signalNumber == 0) return;
    // A hung-up terminal cannot be drawn on any more.
    restore(signalNumber != SIGHUP);
    terminal_signals::endBy(signalNumber);
}

void TerminalDevice::suspend() {
    ::endwin();
    std::fflush(stdout);
    terminal_signals::stopUntilContinued();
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

void TerminalDevice::drawCell(int row, int column, const Cell& cell) {
    const CursesColour look = cursesColourOf(cell.colour, colours_);
    attr_t attributes = A_NORMAL;
    if (look.bold) attributes |= A_BOLD;
    if (look.blink) attributes |= A_BLINK;

    // The bottom-right cell cannot advance the cursor; the character is stored all the same.
    if (utf8_) {
        wchar_t glyph[2] = {codePage437Glyph(cell.character), L'\0'};
        if (::wcwidth(glyph[0]) != 1) glyph[0] = L'?';
        cchar_t wide {};
        ::setcchar(&wide, glyph, attributes, look.pair, nullptr);
        ::mvwadd_wch(stdscr, row - 1, column - 1, &wide);
        return;
    }
    chtype narrow = cell.character;
    if (cell.character < 32 || cell.character >= 127) {
        const char lineDrawing = lineDrawingFallback(cell.character);
        narrow = cell.character == 0 ? ' ' : lineDrawing != 0 ? NCURSES_ACS(lineDrawing) : 0;
        if (narrow == 0) narrow = '?';
    }
    ::mvwaddch(stdscr, row - 1, column - 1, narrow | attributes | static_cast<chtype>(COLOR_PAIR(look.pair)));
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

}  // namespace pennywardston
