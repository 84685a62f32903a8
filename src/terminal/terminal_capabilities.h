// The terminal's terminfo description: whether the program can draw on a terminal at all, and
// the look-up of one of its strings (terminal_controls.h fills and pads them). Reads the
// description loaded; checkTerminalCanDraw() loads one of its own and lets it go.
#pragma once

#include <string>

namespace pennywardston {

// Refuses, before curses takes the terminal, a terminal the program cannot draw on: TERM unset
// or unknown, no terminal descriptions at all, or a terminal that cannot place the cursor or
// clear the screen (TERM=dumb), which would run blind with keys still acting. Throws Failure
// naming the terminal type and why.
void checkTerminalCanDraw();

// The string of capability `name` as terminfo holds it, unfilled and unpadded; nullptr where the
// terminal has none.
const char* capabilityString(const char* name);

}  // namespace pennywardston
