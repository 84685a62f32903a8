// The fewest bytes a terminal could be sent to turn one picture of the program into the next:
// the yardstick the terminal device's output is measured against, in the benchmark and in the
// tests of what the terminal receives.
//
// A cell is sent as its glyph in UTF-8. A blank looks the same in every colour (every cell is on
// black), so only its place counts; any other cell counts when its character or its look (the
// curses colour, bold and blink it is shown in) changes. Rows are written top to bottom, each
// run of changed cells after one cursor move (the shortest of the terminal's moves) or after
// rewriting the unchanged cells before it where that is shorter; blanks at a line's end may be
// erased, and the whole screen may be cleared first. Colours are changed only where a written
// cell needs another look than the last one sent, by the shortest string that does it; the
// first look of a key starts from black set as background and no foreground known.
#pragma once

#include "console/screen.h"
#include "terminal/curses_colours.h"
#include "terminal/terminal_controls.h"

namespace pennywardston::testing {

// The cells that look different on a terminal of colour depth `depth`.
int changedCells(const Screen& before, const Screen& after, ColourDepth depth = ColourDepth::kSixteen);

// The bytes of the shortest output, with the control strings of `controls`.
int smallestOutput(const Screen& before, const Screen& after, const TerminalControls& controls);

// The fewest bytes that give the terminal back at the end with `shown` printed again on the
// shell's screen: the modes given back, then each row up to the last that holds text without its
// trailing blanks, on black in its colours (each change once, from the normal attributes), a
// reset after a coloured row and a new line ("\r\n" as the terminal receives it).
int smallestGivingBack(const Screen& shown, const TerminalControls& controls);

}  // namespace pennywardston::testing
