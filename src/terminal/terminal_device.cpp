// TerminalDevice: taking the terminal and giving it back, and drawing on it. Keys and waiting are
// in terminal_device_input.cpp.
#include "terminal/terminal_device.h"

#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "base/failure.h"
#include "terminal/screen_reprint.h"
#include "terminal/size_message.h"
#include "terminal/terminal_capabilities.h"
#include "terminal/terminal_controls.h"
#include "terminal/terminal_glyphs.h"
#include "os/terminal_signals.h"
#include "os/write_all.h"

namespace pennywardston {

namespace {

constexpr int kEscapeDelayMs = 25;

bool gDeviceExists = false;

}  // namespace

TerminalDevice::TerminalDevice(TerminalColours colours) {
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

    // Without start_color() curses itself sends no colour either (no orig_pair at the end).
    const bool hasColours = colours == TerminalColours::AsDescribed && ::has_colors();
    if (hasColours) ::start_color();
    colours_ = colourDepthOf(hasColours, COLORS, COLOR_PAIRS);
    painter_ = std::make_unique<TerminalPainter>(terminalControls(colours_), cursesGlyphTable(utf8_));
    terminal_signals::setEmergencyReset(painter_->controls().reset + painter_->controls().giveBack);

    current_.clear();
    handleResize();
}

TerminalDevice::~TerminalDevice() { restore(true); }

void TerminalDevice::restore(bool reprint) {
    if (!active_) return;
    active_ = false;
    if (painter_) writeToTerminal(painter_->leave());
    ::endwin();
    // Only a picture the terminal really shows: none while the size message stood instead.
    if (reprint && havePresented_ && shownValid_)
        std::fputs(screenReprint(shown_, drawnRows_, utf8_, painter_->controls()).c_str(), stdout);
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
    writeToTerminal(painter_->leave());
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

void TerminalDevice::present(const Screen& screen) {
    actOnSignal();
    current_ = screen;
    havePresented_ = true;
    drawChanges();
}

void TerminalDevice::drawChanges() {
    if (tooSmall_) return;
    writeToTerminal(painter_->paint(current_, drawnRows_));
    shown_ = current_;
    shownValid_ = true;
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
    painter_->forget();
    if (tooSmall_) {
        showTooSmallMessage();
        shownValid_ = false;
        return;
    }
    drawChanges();
}

void TerminalDevice::handleResize() {
    tooSmall_ = !terminalLargeEnough(COLS, LINES);
    // A terminal of 24 rows shows rows 1 to 24, which hold every text of every screen.
    drawnRows_ = LINES < Screen::kRows ? LINES : Screen::kRows;
    painter_->resize(LINES, COLS);
    // Curses clears the terminal, which also takes it back into the program's modes after a
    // stop; its own window is left blank and untouched, so that reading a key never makes it draw.
    ::werase(stdscr);
    ::clearok(curscr, TRUE);
    ::wrefresh(stdscr);
    // Also when it stays large enough: the picture is drawn again whole.
    redrawWhole();
}

void TerminalDevice::writeToTerminal(const std::string& bytes) {
    // A terminal that has gone away is found by the next read from it.
    writeAll(STDOUT_FILENO, bytes, -1, false);
}

}  // namespace pennywardston
