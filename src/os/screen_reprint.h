// The screen the terminal showed last, as text to print on the shell's own screen after the end,
// so that it stays visible once the terminal has left the full-screen mode: rows 1 to the last
// that holds text, each without its trailing blanks and ending in a newline, in the colours and
// glyphs the terminal showed (box characters as '+' and anything else it cannot show as '?'
// where the locale is not UTF-8).
//
// Reads the terminfo description curses has loaded (for the control strings that set colours)
// and the locale's character widths; draws nothing itself.
#pragma once

#include <string>

#include "base/screen.h"
#include "os/curses_colours.h"

namespace pennywardston {

// `rows` of `shown` (the rows the terminal had room for); `utf8` when the locale is UTF-8.
std::string screenReprint(const Screen& shown, int rows, bool utf8, ColourDepth depth);

}  // namespace pennywardston
