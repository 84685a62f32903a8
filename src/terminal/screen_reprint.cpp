#include "terminal/screen_reprint.h"

#include "terminal/terminal_glyphs.h"
#include "terminal/terminal_pen.h"

namespace pennywardston {

std::string screenReprint(const Screen& shown, int rows, bool utf8, const TerminalControls& controls) {
    int lastRow = 0;
    for (int row = rows; row >= 1 && lastRow == 0; --row)
        if (!shown.trimmedRow(row).empty()) lastRow = row;

    // The glyphs the terminal showed, but box characters as '+' outside UTF-8: the shell's screen
    // is not in the line-drawing set.
    const GlyphTable glyphs = glyphTable(utf8, [](char) { return LineDrawingCharacter{'+', false}; });
    const bool colours = controls.depth != ColourDepth::kNone;
    TerminalPen pen(controls);
    pen.assumeReset();
    std::string out;
    for (int row = 1; row <= lastRow; ++row) {
        const int length = static_cast<int>(shown.trimmedRow(row).size());
        for (int column = 1; column <= length; ++column) {
            const Cell& cell = shown.at(row, column);
            const Glyph& glyph = glyphs[cell.character];
            // A blank needs only the black background.
            if (colours && glyph.blank()) pen.setForErase(out);
            else if (colours) pen.set(cell.colour, false, out);
            out += glyph.bytes;
        }
        if (pen.changed()) pen.reset(out);
        out += '\n';
    }
    return out;
}

}  // namespace pennywardston
