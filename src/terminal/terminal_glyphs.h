// What the terminal is sent for each code page 437 byte: its glyph in UTF-8 where the locale is
// UTF-8, otherwise printable ASCII as it is and the box characters from the terminal's
// line-drawing set (or the ASCII stand-ins curses uses where the terminal has none). A glyph the
// terminal cannot show in one column is '?'.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace pennywardston {

struct Glyph {
    std::string bytes;
    bool lineDrawing = false;   // drawn from the line-drawing set
    bool blank() const { return bytes == " "; }
};

using GlyphTable = std::array<Glyph, 256>;

// The character a line-drawing letter ('q', 'x', ...) is drawn as, and whether the line-drawing
// set is needed for it.
struct LineDrawingCharacter {
    char character;
    bool lineDrawing;
};
using LineDrawingLookup = std::function<LineDrawingCharacter(char letter)>;

// `utf8` when the locale is UTF-8 (the widths are the locale's); `lineDrawing` is asked only
// without UTF-8.
GlyphTable glyphTable(bool utf8, const LineDrawingLookup& lineDrawing);

// The table for the terminal curses has started on: its alternate character set as curses has
// read it.
GlyphTable cursesGlyphTable(bool utf8);

// The UTF-8 bytes of a character of the Basic Multilingual Plane.
std::string utf8Of(wchar_t character);

}  // namespace pennywardston
