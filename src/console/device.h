// What a Console needs from the outside world: a place to show the screen, raw keys, and a
// clock. Two devices implement it: the terminal device (ncursesw, the real program) and the
// virtual device (tests: scripted keys, a virtual clock).
//
// Keys are delivered whole in the PC form: one character for a key with a character code
// (Enter 13, Esc 27, Backspace 8, printable ASCII), two characters (character 0 and the scan
// code) for the others. The two-character semantics of "wait for one key" are the Console's.
#pragma once

#include <string>

#include "console/screen.h"

namespace pennywardston {

class Device {
public:
    virtual ~Device() = default;

    // Show `screen`. Called before every wait for input and every pause, so what the user sees
    // is always what has been drawn. A device sends only what changed.
    virtual void present(const Screen& screen) = 0;

    // True when a key is waiting. Blocks up to `timeoutMs` milliseconds for one to arrive
    // (0: do not block), so polling loops never spin the processor.
    virtual bool keyWaiting(int timeoutMs) = 0;

    // Remove and return the oldest waiting key, whole; "" when none is waiting. Never blocks.
    virtual std::string takeKey() = 0;

    // Seconds since midnight. Starts again from 0 at midnight.
    virtual float clock() = 0;

    // Let `milliseconds` pass without reading the keyboard (keys typed meanwhile stay queued).
    virtual void sleep(int milliseconds) = 0;
};

}  // namespace pennywardston
