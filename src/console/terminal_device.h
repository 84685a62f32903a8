// The terminal device of the real program: the Console's 25 x 80 screen on the user's terminal
// through ncursesw, keys decoded to the PC form, the wall clock.
//
// It promises:
// - present() sends only the cells that changed since the last picture; code page 437 box
//   characters appear as box glyphs (Unicode in a UTF-8 locale, the terminal's line-drawing
//   set otherwise), PC colours as the nearest curses colours on black, 16 to 31 blinking;
// - keys wait in one queue in the order typed, also while the program sleeps; waiting blocks
//   in poll(2) and never spins the processor; Esc reaches the program within about 25 ms;
// - a terminal smaller than 80 x 25 shows a message instead of a broken picture, and keys typed
//   at that message are dropped; once the terminal is large enough the screen is drawn whole;
// - the terminal is given back as it was on every way out: the destructor, and SIGINT, SIGTERM,
//   SIGHUP and SIGQUIT. A signal is acted on at the next device call (or at once while the
//   program waits), so a loan-file change in progress is finished first; the process then ends
//   by the signal, with the conventional status. A second signal before that ends it at once.
// - after the end the last presented screen is printed once more on the shell's own screen,
//   so it stays visible after the terminal has left the full-screen mode.
//
// Only one TerminalDevice can exist at a time (it owns the process's terminal). Not copyable.
#pragma once

#include <cstdint>

#include "console/device.h"
#include "console/screen.h"
#include "console/terminal_key_decoder.h"

namespace pennywardston {

class TerminalDevice : public Device {
public:
    // Takes over the terminal on standard input and output. Throws Failure when there is no
    // terminal there or its type is unknown.
    TerminalDevice();
    ~TerminalDevice() override;
    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;

    void present(const Screen& screen) override;
    bool keyWaiting(int timeoutMs) override;
    std::string takeKey() override;
    float clock() override;
    void sleep(int milliseconds) override;

private:
    // Reads everything the terminal has sent so far into the key queue; the number of codes read.
    int drainInput();
    // Waits up to `milliseconds` for input; reads it into the queue. True when input came.
    bool waitForInput(int milliseconds);
    void handleResize();
    void drawChanges();
    void drawCell(int row, int column, const Cell& cell);
    void showTooSmallMessage();
    void refreshAll();
    void actOnSignal();
    void restore(bool reprint);
    void reprintLastScreen() const;

    TerminalKeyDecoder decoder_;
    Screen current_;   // the last screen the Console presented
    Screen shown_;     // what the curses window holds
    bool shownValid_ = false;
    bool havePresented_ = false;
    bool tooSmall_ = false;
    bool utf8_ = false;
    bool sixteenColours_ = false;
    bool colours_ = false;
    bool active_ = false;
    void* screenHandle_ = nullptr;
};

}  // namespace pennywardston
