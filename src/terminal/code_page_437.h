// Code page 437, the PC's character set, as a terminal shows it: the Unicode glyph of each byte,
// and for a terminal without UTF-8 the line-drawing character that stands in for a box character.
// Pure functions: no terminal, no locale, no curses.
#pragma once

#include <cstdint>

namespace pennywardston {

// The Unicode glyph of a code page 437 byte. Character 0 shows as a blank, as on the PC.
wchar_t codePage437Glyph(std::uint8_t character);

// The box characters a terminal without UTF-8 can still draw, through its alternate character
// set: the letter that names the line-drawing character there (the VT100's letters, as curses
// names them: 'q' is ACS_HLINE, 'x' ACS_VLINE). 0 for every other byte.
char lineDrawingFallback(std::uint8_t character);

}  // namespace pennywardston
