// The screen the terminal showed last, as text to print on the shell's own screen after the end,
// so that it stays visible once the terminal has left the full-screen mode: rows 1 to the last
// that holds text, each without its trailing blanks and ending in a newline, in the colours and
// glyphs the terminal showed (box characters as '+' and anything else it cannot show as '?'
// where the locale is not UTF-8). Colours are changed only where a cell needs another than the
// last set, and each line that set any ends with the reset, so that the shell's own lines that
// follow keep the terminal's colours.
//
// Reads the locale's character widths; draws nothing itself.
#pragma once

#include <string>

#include "console/screen.h"
#include "terminal/terminal_controls.h"

namespace pennywardston {

// `rows` of `shown` (the rows the terminal had room for); `utf8` when the locale is UTF-8.
// The terminal's attributes are its normal ones before it.
std::string screenReprint(const Screen& shown, int rows, bool utf8, const TerminalControls& controls);

}  // namespace pennywardston
