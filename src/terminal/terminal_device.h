// The terminal device of the real program: the Console's 25 x 80 screen on the user's terminal,
// keys decoded to the PC form, the wall clock. Curses takes the terminal and gives it back, reads
// the keys and follows resizes; the pictures are drawn with the terminal's own control strings
// (terminal_painter.h), since curses' update would send the colours again at every change and
// reset them at its end.
//
// It promises:
// - a terminal it cannot draw on is refused before anything is drawn: an unknown type, or one
//   that cannot place the cursor or clear the screen (TERM=dumb);
// - present() sends only the cells that look different since the last picture, and of the
//   attributes only those that differ from the ones last sent; code page 437 box
//   characters appear as box glyphs (Unicode in a UTF-8 locale, the terminal's line-drawing
//   set otherwise), PC colours as the nearest curses colours on black, 16 to 31 blinking;
//   with TerminalColours::None, as on a terminal without colours whatever this one offers:
//   no colour is ever sent, the bright colours are bold and 16 to 31 blink;
// - keys wait in one queue in the order typed, also while the program sleeps; waiting blocks
//   in poll(2) and never spins the processor; Esc reaches the program within about 25 ms;
// - 80 x 24 is enough: no screen writes row 25, so a terminal of 24 rows shows rows 1 to 24 and
//   a larger one the whole screen in its top-left corner. A smaller terminal shows the size
//   message instead (the size needed and the size now, kept up to date as it is resized), and
//   keys typed at it are dropped; once the terminal is large enough the screen is drawn whole;
// - Ctrl-L, wherever the program waits, draws the terminal's picture again whole from the copy
//   the device keeps; the program never sees it as a key;
// - Ctrl-Z (SIGTSTP) gives the terminal back and stops the program; when the shell continues
//   it (fg), the whole screen is drawn again, at the terminal's size by then;
// - the terminal is given back as it was on every way out: the destructor, and SIGINT, SIGTERM,
//   SIGHUP and SIGQUIT. A signal is acted on at the next device call (or at once while the
//   program waits), so a loan-file change in progress is finished first; the process then ends
//   by the signal, with the conventional status 128 + n. A second signal before that ends it at
//   once.
// - after the end the last screen the terminal really showed is printed once more on the shell's
//   own screen, so it stays visible after the terminal has left the full-screen mode; nothing is
//   printed when the size message stood instead.
//
// Only one TerminalDevice can exist at a time (it owns the process's terminal). Not copyable.
//
// terminal_device.cpp takes the terminal, gives it back and draws; terminal_device_input.cpp
// reads keys and waits. Below them: terminal_painter.h (the bytes of a picture), with
// terminal_controls.h and terminal_glyphs.h, curses_colours.h (the colours),
// terminal_signals.h (the signal handler), terminal_capabilities.h (terminfo) and
// screen_reprint.h (the screen printed again after the end).
#pragma once

#include <memory>
#include <string>

#include "console/device.h"
#include "console/screen.h"
#include "terminal/curses_colours.h"
#include "terminal/terminal_painter.h"
#include "terminal/terminal_key_decoder.h"

namespace pennywardston {

// Whether the terminal's colours are used (AsDescribed: as many as its description offers) or
// none at all, as the user may ask (NO_COLOR).
enum class TerminalColours { AsDescribed, None };

class TerminalDevice : public Device {
public:
    // Takes over the terminal on standard input and output. Throws Failure when there is no
    // terminal there, its type is unknown, or it cannot place the cursor or clear the screen.
    explicit TerminalDevice(TerminalColours colours = TerminalColours::AsDescribed);
    ~TerminalDevice() override;
    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;

    void present(const Screen& screen) override;
    bool keyWaiting(int timeoutMs) override;
    std::string takeKey() override;
    float clock() override;
    void sleep(int milliseconds) override;

    // When an ending signal is noted (SIGINT, SIGTERM, SIGHUP, SIGQUIT): gives the terminal back
    // and ends the program by it, as every call of the device does; returns when none is. For a
    // wait outside the device, such as on a printer command.
    void endOnSignal();

private:
    // Reads everything the terminal has sent so far into the key queue; the number of codes read.
    int drainInput();
    // Waits up to `milliseconds` for input; reads it into the queue. True when input came.
    bool waitForInput(int milliseconds);
    void handleResize();
    void drawChanges();
    void writeToTerminal(const std::string& bytes);
    void showTooSmallMessage();
    void redrawWhole();
    void actOnSignal();
    void suspend();
    void restore(bool reprint);

    TerminalKeyDecoder decoder_;
    std::unique_ptr<TerminalPainter> painter_;   // from the terminal's description, once curses has read it
    Screen current_;   // the last screen the Console presented
    Screen shown_;     // what the curses window holds, rows 1 to drawnRows_
    bool shownValid_ = false;
    int drawnRows_ = Screen::kRows;
    bool havePresented_ = false;
    bool tooSmall_ = false;
    bool utf8_ = false;
    ColourDepth colours_ = ColourDepth::kNone;
    bool active_ = false;
    void* screenHandle_ = nullptr;
};

}  // namespace pennywardston
