/*
 * Builds the text in two passes: the first finds the last row that holds text, the second walks
 * that row and those above it cell by cell. One pen serves all rows and adds its control strings
 * to the same output just ahead of the glyph they colour.
 */
#include "os/screen_reprint.h"

#include <cwchar>

#include "os/code_page_437.h"
#include "os/terminal_glyphs.h"
#include "os/terminal_pen.h"

namespace pennywardston {

namespace {

std::string glyphOf(std::uint8_t character, bool utf8) {
    const wchar_t glyph = codePage437Glyph(character);
    // A glyph that does not take exactly one column would shift the rest of its row, so it falls
    // through to the plain substitutes even in UTF-8.
    if (utf8 && ::wcwidth(glyph) == 1) return utf8Of(glyph);
    if (character >= 32 && character < 127) return std::string(1, static_cast<char>(character));
    return lineDrawingFallback(character) != 0 ? "+" : "?";
}

}  // namespace

std::string screenReprint(const Screen& shown, int rows, bool utf8, const TerminalControls& controls) {
    // Stays 0 when no row holds text; the drawing loop then never runs and the result is empty.
    int lastRow = 0;
    for (int row = rows; row >= 1 && lastRow == 0; --row)
        if (!shown.trimmedRow(row).empty()) lastRow = row;

    const bool colours = controls.depth != ColourDepth::kNone;
    TerminalPen pen(controls);
    pen.assumeReset();
    std::string out;
    for (int row = 1; row <= lastRow; ++row) {
        const int length = static_cast<int>(shown.trimmedRow(row).size());
        for (int column = 1; column <= length; ++column) {
            const Cell& cell = shown.at(row, column);
            const std::string glyph = glyphOf(cell.character, utf8);
            // A blank needs only the black background.
            if (colours && glyph == " ") pen.setForErase(out);
            else if (colours) pen.set(cell.colour, false, out);
            out += glyph;
        }
        // Reset before the newline, so that no colour carries over into the next row or the
        // shell's prompt.
        if (pen.changed()) pen.reset(out);
        out += '\n';
    }
    return out;
}

}  // namespace pennywardston
