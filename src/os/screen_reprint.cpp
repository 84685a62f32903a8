#include "os/screen_reprint.h"

#include <cwchar>

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "os/code_page_437.h"
#include "os/terminal_capabilities.h"
#include "os/terminal_glyphs.h"

namespace pennywardston {

namespace {

// The control strings that show `colour` from a reset: on black, the curses colour, bold and blink.
std::string colourSetting(int colour, ColourDepth depth, const std::string& reset) {
    const CursesColour look = cursesColourOf(colour, depth);
    std::string out = reset;
    out += capabilityWithNumber("setab", COLOR_BLACK);
    out += capabilityWithNumber("setaf", look.foreground);
    if (look.bold) out += capabilityText("bold");
    if (look.blink) out += capabilityText("blink");
    return out;
}

}  // namespace

std::string screenReprint(const Screen& shown, int rows, bool utf8, ColourDepth depth) {
    int lastRow = 0;
    for (int row = rows; row >= 1 && lastRow == 0; --row)
        if (!shown.trimmedRow(row).empty()) lastRow = row;

    const std::string reset = capabilityText("sgr0");
    std::string out;
    for (int row = 1; row <= lastRow; ++row) {
        int length = static_cast<int>(shown.trimmedRow(row).size());
        int colour = -1;
        for (int column = 1; column <= length; ++column) {
            const Cell& cell = shown.at(row, column);
            if (cell.colour != colour && depth != ColourDepth::kNone) {
                colour = cell.colour;
                out += colourSetting(colour, depth, reset);
            }
            wchar_t glyph = codePage437Glyph(cell.character);
            if (utf8 && ::wcwidth(glyph) == 1) {
                out += utf8Of(glyph);
            } else if (cell.character >= 32 && cell.character < 127) {
                out += static_cast<char>(cell.character);
            } else {
                out += lineDrawingFallback(cell.character) != 0 ? '+' : '?';
            }
        }
        out += reset;
        out += '\n';
    }
    return out;
}

}  // namespace pennywardston
