/*
 * Keeps a record of the attributes in force and appends only the strings that change them. set()
 * resets if it must, then prepares the background through setForErase(), then adds what is still
 * missing; each string sent is matched by an update of state_.
 */
#include "terminal/terminal_pen.h"

namespace pennywardston {

void TerminalPen::reset(std::string& out) {
    // Where the reset does not leave the line-drawing set, it is left first.
    const bool resetLeavesLineDrawing = controls_->reset.find(controls_->leaveLineDrawing) != std::string::npos;
    // An empty leaveLineDrawing is found in any string, so nothing extra is sent for it.
    if ((state_.lineDrawing || !state_.known) && !resetLeavesLineDrawing) out += controls_->leaveLineDrawing;
    out += controls_->reset;
    assumeReset();
}

void TerminalPen::setForErase(std::string& out) {
    if (!state_.known) reset(out);
    if (hasColours() && !state_.blackBackground) {
        out += controls_->blackBackground;
        state_.blackBackground = true;
    }
}

void TerminalPen::set(int colour, bool lineDrawing, std::string& out) {
    const CursesColour look = cursesColourOf(colour, controls_->depth);
    // Going from bold to plain in the same foreground sends the reset, then black and the
    // foreground again, because the reset cleared their records too. That is why this comes before
    // the other tests.
    if (!state_.known || (state_.bold && !look.bold) || (state_.blink && !look.blink)) reset(out);
    setForErase(out);
    if (hasColours() && state_.foreground != look.foreground) {
        out += controls_->foreground[static_cast<std::size_t>(look.foreground)];
        state_.foreground = look.foreground;
    }
    if (look.bold && !state_.bold) {
        out += controls_->bold;
        state_.bold = true;
    }
    if (look.blink && !state_.blink) {
        out += controls_->blink;
        state_.blink = true;
    }
    if (lineDrawing != state_.lineDrawing) {
        out += lineDrawing ? controls_->enterLineDrawing : controls_->leaveLineDrawing;
        state_.lineDrawing = lineDrawing;
    }
}

}  // namespace pennywardston
