/*
 * Fills a 256-entry table with the bytes to send for each code page 437 byte and whether they need
 * the line-drawing set. The builder asks a callable about line-drawing letters, so it does not
 * itself depend on curses; the curses version passes one that reads the map curses fills at
 * start-up.
 */
#include "terminal/terminal_glyphs.h"

#include <cwchar>

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "terminal/code_page_437.h"

namespace pennywardston {

std::string utf8Of(wchar_t character) {
    auto code = static_cast<unsigned>(character);
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // U+2500 gives E2 94 80. Three bytes reach only to U+FFFF, so a larger code would not fit.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

GlyphTable glyphTable(bool utf8, const LineDrawingLookup& lineDrawing) {
    GlyphTable table;
    for (int code = 0; code < 256; ++code) {
        const auto character = static_cast<std::uint8_t>(code);
        Glyph& glyph = table[static_cast<std::size_t>(code)];
        if (utf8) {
            const wchar_t wide = codePage437Glyph(character);
            // wcwidth follows the current locale, so setlocale must come first; a width of 0 or -1
            // also ends as '?'.
            glyph.bytes = ::wcwidth(wide) == 1 ? utf8Of(wide) : "?";
        } else if (character >= 32 && character < 127) {
            glyph.bytes = std::string(1, static_cast<char>(character));
        } else if (character == 0) {
            glyph.bytes = " ";
        } else if (const char letter = lineDrawingFallback(character); letter != 0) {
            const LineDrawingCharacter drawn = lineDrawing(letter);
            glyph.bytes = drawn.character != 0 ? std::string(1, drawn.character) : "?";
            glyph.lineDrawing = drawn.character != 0 && drawn.lineDrawing;
        } else {
            glyph.bytes = "?";
        }
    }
    return table;
}

GlyphTable cursesGlyphTable(bool utf8) {
    return glyphTable(utf8, [](char letter) {
        // A chtype holds character and attributes in one number; the masks separate them.
        const chtype drawn = NCURSES_ACS(letter);
        return LineDrawingCharacter{static_cast<char>(drawn & A_CHARTEXT), (drawn & A_ALTCHARSET) != 0};
    });
}

}  // namespace pennywardston
