/*
 * Checks two lookups by byte: codePage437Glyph, which gives the Unicode character for a code page
 * 437 byte, and lineDrawingFallback, which gives a curses line-drawing letter or 0. Printable
 * ASCII is checked in full and the other glyphs by sample, backed by a test that distinct bytes
 * get distinct glyphs. The fallback is checked for all 256 bytes.
 */
#include "terminal/code_page_437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "ui/box_drawing.h"

namespace pennywardston {
namespace {

// Where char is signed, a box character above 127 is negative: 179 is held as -77. The cast brings
// it back to 179, so the tables and failure messages show the real byte.
std::uint8_t byteOf(char character) { return static_cast<std::uint8_t>(character); }

TEST(CodePage437, PrintableAsciiShowsAsTyped) {
    // Stops at 126, because 127 is not ASCII's delete here but a glyph of its own, listed in the
    // next test.
    for (int character = 32; character < 127; ++character)
        EXPECT_EQ(codePage437Glyph(static_cast<std::uint8_t>(character)), static_cast<wchar_t>(character)) << character;
}

TEST(CodePage437, EveryOtherByteShowsThePcGlyph) {
    const struct {
        int byte;
        wchar_t glyph;
    } cases[] = {
        {0, L' '},  // blank, as on the PC
        {1, L'\u263A'},    {7, L'\u2022'},    {13, L'\u266A'},   {20, L'\u00B6'},   {31, L'\u25BC'},
        {127, L'\u2302'},  {128, L'\u00C7'},  {155, L'\u00A2'},  {158, L'\u20A7'},  {159, L'\u0192'},
        {168, L'\u00BF'},  {176, L'\u2591'},  {178, L'\u2593'},  {180, L'\u2524'},  {185, L'\u2563'},
        {186, L'\u2551'},  {187, L'\u2557'},  {188, L'\u255D'},  {195, L'\u251C'},  {197, L'\u253C'},
        {200, L'\u255A'},  {201, L'\u2554'},  {205, L'\u2550'},  {206, L'\u256C'},  {219, L'\u2588'},
        {220, L'\u2584'},  {223, L'\u2580'},  {224, L'\u03B1'},  {225, L'\u00DF'},  {227, L'\u03C0'},
        {236, L'\u221E'},  {241, L'\u00B1'},  {246, L'\u00F7'},  {248, L'\u00B0'},  {250, L'\u00B7'},
        {251, L'\u221A'},  {253, L'\u00B2'},  {254, L'\u25A0'},  {255, L'\u00A0'},
        // The box characters the screens draw.
        {byteOf(cp437::kVertical), L'\u2502'},    {byteOf(cp437::kHorizontal), L'\u2500'},
        {byteOf(cp437::kTopLeft), L'\u250C'},     {byteOf(cp437::kTopRight), L'\u2510'},
        {byteOf(cp437::kBottomLeft), L'\u2514'},  {byteOf(cp437::kBottomRight), L'\u2518'},
        {byteOf(cp437::kTopTee), L'\u252C'},      {byteOf(cp437::kBottomTee), L'\u2534'},
    };
    // Both sides are compared as unsigned so that a failure prints code points as numbers.
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<unsigned>(codePage437Glyph(static_cast<std::uint8_t>(c.byte))),
                  static_cast<unsigned>(c.glyph))
            << "byte " << c.byte;
}

TEST(CodePage437, NoTwoBytesShareAGlyphButTheBlanks) {
    std::set<wchar_t> glyphs;
    for (int byte = 1; byte < 256; ++byte) {
        // Bytes 0 and 32 are both blank and are left out of the set, then compared with each other
        // after the loop. Byte 255 stays in: its no-break space is a different character, U+00A0.
        if (byte == ' ') continue;
        EXPECT_TRUE(glyphs.insert(codePage437Glyph(static_cast<std::uint8_t>(byte))).second) << byte;
    }
    EXPECT_EQ(codePage437Glyph(0), codePage437Glyph(' '));
}

TEST(CodePage437, SingleLineBoxCharactersAndTheBlockHaveALineDrawingFallback) {
    const struct {
        int byte;
        char letter;  // as curses names them: 'q' is ACS_HLINE
    } cases[] = {
        {179, 'x'},  // │ ACS_VLINE
        {180, 'u'},  // ┤ ACS_RTEE
        {191, 'k'},  // ┐ ACS_URCORNER
        {192, 'm'},  // └ ACS_LLCORNER
        {193, 'v'},  // ┴ ACS_BTEE
        {194, 'w'},  // ┬ ACS_TTEE
        {195, 't'},  // ├ ACS_LTEE
        {196, 'q'},  // ─ ACS_HLINE
        {197, 'n'},  // ┼ ACS_PLUS
        {217, 'j'},  // ┘ ACS_LRCORNER
        {218, 'l'},  // ┌ ACS_ULCORNER
        {219, '0'},  // █ ACS_BLOCK
    };
    // Filled from the table itself, so a row added there also leaves the check for 0 below. Today
    // 12 bytes have a letter and the other 244 must give 0.
    std::set<int> withFallback;
    for (const auto& c : cases) {
        // Byte 219 answers with the character '0', which is not the value 0 that means no
        // fallback.
        EXPECT_EQ(lineDrawingFallback(static_cast<std::uint8_t>(c.byte)), c.letter) << "byte " << c.byte;
        withFallback.insert(c.byte);
    }
    // Double lines, shades, letters and the rest have none: the device shows them as '?'.
    for (int byte = 0; byte < 256; ++byte) {
        if (withFallback.count(byte) != 0) continue;
        EXPECT_EQ(lineDrawingFallback(static_cast<std::uint8_t>(byte)), 0) << "byte " << byte;
    }
}

}  // namespace
}  // namespace pennywardston
