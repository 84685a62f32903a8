// Turns what the terminal library reports (bytes, and codes of the keys it recognised) into
// keys in the PC form the Console expects: Enter 13, Esc 27, Backspace 8, printable ASCII as
// typed, and character 0 with the PC scan code for arrows, Home, End, PgUp, PgDn, Ins, Del,
// F1 to F10 and Alt with a letter.
//
// Input comes in bursts: everything that was waiting when the device last read the terminal.
// An Esc followed in the same burst by a letter is Alt with that letter, as terminals send it;
// an Esc that ends its burst is the Esc key. Escape sequences the library did not recognise,
// bytes outside ASCII (UTF-8 text) and control characters without a PC meaning are dropped, so
// no stray byte ever reaches the program as a key. Pure logic: no terminal is touched.
#pragma once

#include <deque>
#include <string>

namespace pennywardston {

class TerminalKeyDecoder {
public:
    // One code as returned by the terminal library: a byte 0 to 255 or one of its KEY_ codes.
    void feed(int code);
    // The burst is over: a lone Esc becomes the Esc key, an unfinished sequence is dropped.
    void endOfBurst();

    bool empty() const { return keys_.empty(); }
    // Removes and returns the oldest decoded key; "" when there is none.
    std::string take();
    void discardAll() { keys_.clear(); }

private:
    enum class State { Ground, Escape, ControlSequence, SingleShift };

    void feedGround(int code);
    void emitExtended(int scanCode);

    State state_ = State::Ground;
    std::deque<std::string> keys_;
};

}  // namespace pennywardston
