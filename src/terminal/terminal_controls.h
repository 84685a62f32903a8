// The control strings the terminal device draws with, read once from the terminal's terminfo
// description and kept as plain strings: moves of the cursor, colours, bold and blink, the
// line-drawing set, clearing and erasing. Each string is already filled in and padded as the
// terminal asks, so that drawing is only choosing strings and adding up their lengths; a string
// the terminal has not is "".
//
// terminalControls() reads the description curses has loaded; terminalControlsFor() loads the
// one of a named type and lets it go again (for tests and benchmarks that work out what a
// terminal would be sent).
#pragma once

#include <array>
#include <string>

#include "console/screen.h"
#include "terminal/curses_colours.h"

namespace pennywardston {

struct TerminalControls {
    ColourDepth depth = ColourDepth::kNone;

    std::string clear;          // clears the whole screen and puts the cursor at (1, 1)
    std::string eraseLineEnd;   // from the cursor to the line's end; the cursor stays
    bool erasesInColour = false;  // a clear or an erase takes the background colour set

    std::string reset;          // every attribute off: colours, bold, blink, line drawing
    std::string bold;
    std::string blink;
    std::string blackBackground;
    std::array<std::string, 16> foreground;  // by curses colour; only those of `depth`

    // What gives the terminal back to the shell, after the reset: the normal cursor, keypad and
    // screen.
    std::string giveBack;

    std::string enterLineDrawing;
    std::string leaveLineDrawing;

    // Writing the bottom-right cell scrolls the screen (automatic margins without the delayed
    // wrap): that cell is never written.
    bool lastCellScrolls = false;

    // Moves, by place counted from 1 on the program's 25 x 80 screen.
    std::array<std::string, Screen::kRows * Screen::kColumns> moveTo;   // row and column
    std::array<std::string, Screen::kColumns + 1> moveToColumn;         // on the same row
    std::array<std::string, Screen::kColumns + 1> moveRight;            // by n columns

    const std::string& move(int row, int column) const { return moveTo[(row - 1) * Screen::kColumns + column - 1]; }
};

// From the description curses (or setupterm) has loaded; `depth` as the device found it.
TerminalControls terminalControls(ColourDepth depth);

// From the description of terminal type `type`, with the colour depth it offers. Throws Failure
// for an unknown type.
TerminalControls terminalControlsFor(const std::string& type);

}  // namespace pennywardston
