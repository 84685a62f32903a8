// The attributes a terminal draws in (its pen), as far as they are known, and the fewest control
// strings that change them: a colour sent only where it differs from the one set, bold and blink
// taken away only by the reset (which takes the colours with it), the line-drawing set entered
// and left as glyphs need it. Every cell is on black. Pure: it returns bytes, writes nothing.
#pragma once

#include <string>

#include "terminal/curses_colours.h"
#include "terminal/terminal_controls.h"

namespace pennywardston {

class TerminalPen {
public:
    explicit TerminalPen(const TerminalControls& controls) : controls_(&controls) {}

    // What makes the pen draw a cell of PC colour `colour`, from the line-drawing set or not.
    void set(int colour, bool lineDrawing, std::string& out);
    // What makes a clear or an erase leave the black background.
    void setForErase(std::string& out);
    // What takes every attribute off; the pen is then the terminal's normal one.
    void reset(std::string& out);

    // Nothing is known of the pen (after anyone else has written to the terminal).
    void forget() { state_ = State{}; }
    // The terminal's attributes are known to be its normal ones (curses has just reset them).
    void assumeReset() {
        state_ = State{};
        state_.known = true;
    }
    // Anything is set, or may be, that a reset would take away.
    bool changed() const {
        return !state_.known || state_.foreground != -1 || state_.blackBackground || state_.bold || state_.blink ||
               state_.lineDrawing;
    }

private:
    struct State {
        bool known = false;
        short foreground = -1;
        bool blackBackground = false;
        bool bold = false;
        bool blink = false;
        bool lineDrawing = false;
    };

    bool hasColours() const { return controls_->depth != ColourDepth::kNone; }

    const TerminalControls* controls_;
    State state_;
};

}  // namespace pennywardston
