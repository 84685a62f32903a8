// The terminal's own control strings, read from its terminfo description: whether the program can
// draw on a terminal at all, and the strings that reset it and set colours when the device writes
// to it outside curses (the reprint after the end, the reset a second signal sends). Reads the
// description curses has loaded; checkTerminalCanDraw() loads one of its own and lets it go.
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

// The string of capability `name` ("sgr0"); "" where the terminal has none.
std::string capabilityText(const char* name);

// The string of capability `name` with its one number filled in ("setaf" and a colour); "" where
// the terminal has none.
std::string capabilityWithNumber(const char* name, int number);

}  // namespace pennywardston
