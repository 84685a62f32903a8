/*
 * Checks how the PC's text colours are mapped to curses at three depths: sixteen colours, eight,
 * or none. colourDepthOf picks the depth from what the terminal reports, colourPairs lists the
 * foregrounds to set up as pairs, and cursesColourOf turns a PC colour into a foreground, a pair
 * number, bold and blink. The last two must agree, since a pair number is a place in that list
 * counted from 1; the final test checks this for 32 PC colours at both coloured depths.
 */
#include "os/curses_colours.h"

#include <gtest/gtest.h>

#include <vector>

// Must come before curses.h: it keeps curses from defining its functions as macros too, whose
// plain names, such as clear or move, would rewrite the same names in C++ code.
#define NCURSES_NOMACROS 1
// Makes curses.h declare its wide-character functions, and is read when the header is included.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "base/colours.h"

namespace pennywardston {
namespace {

// The PC's colours 0 to 7 in PC order (black, blue, green, cyan, red, magenta, brown, grey).
const short kPcOrder[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                           COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Sixteen colours need seventeen pairs, because pair 0 is the terminal's own and the colours take
// pairs 1 to 16. So 16 colours with 16 pairs fall back to eight, as do 15 colours with 256 pairs.
// Without colour support the two counts are ignored.
TEST(CursesColours, TheDepthIsWhatTheTerminalOffers) {
    const struct {
        bool hasColours;
        int colours;
        int pairs;
        ColourDepth depth;
    } cases[] = {
        {false, 0, 0, ColourDepth::kNone},          {false, 256, 65536, ColourDepth::kNone},
        {true, 8, 64, ColourDepth::kEight},         {true, 16, 16, ColourDepth::kEight},
        {true, 15, 256, ColourDepth::kEight},       {true, 16, 17, ColourDepth::kSixteen},
        {true, 256, 65536, ColourDepth::kSixteen},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colourDepthOf(c.hasColours, c.colours, c.pairs), c.depth)
            << c.hasColours << " " << c.colours << " colours, " << c.pairs << " pairs";
}

// The pair is the PC number plus 1, while the foreground is the curses number: PC colour 4 is
// COLOR_RED in pair 5. With sixteen colours light cyan, PC colour 11, has pair 12; with eight,
// light green, PC colour 10, drops its 8 and becomes green in pair 3 with bold on. Without colours
// the foreground is -1 and the pair 0.
TEST(CursesColours, EveryPcColourAtEachDepth) {
    const struct {
        int pcColour;
        ColourDepth depth;
        // In the order foreground, pair, bold, blink.
        CursesColour shown;
    } cases[] = {
        // Sixteen colours: the bright forms are curses colours of their own.
        {0, ColourDepth::kSixteen, {COLOR_BLACK, 1, false, false}},
        {1, ColourDepth::kSixteen, {COLOR_BLUE, 2, false, false}},
        {4, ColourDepth::kSixteen, {COLOR_RED, 5, false, false}},
        {6, ColourDepth::kSixteen, {COLOR_YELLOW, 7, false, false}},
        {colour::kGrey, ColourDepth::kSixteen, {COLOR_WHITE, 8, false, false}},
        {8, ColourDepth::kSixteen, {COLOR_BLACK + 8, 9, false, false}},
        {colour::kLightBlue, ColourDepth::kSixteen, {COLOR_BLUE + 8, 10, false, false}},
        {colour::kLightCyan, ColourDepth::kSixteen, {COLOR_CYAN + 8, 12, false, false}},
        {colour::kLightRed, ColourDepth::kSixteen, {COLOR_RED + 8, 13, false, false}},
        {colour::kYellow, ColourDepth::kSixteen, {COLOR_YELLOW + 8, 15, false, false}},
        {colour::kBrightWhite, ColourDepth::kSixteen, {COLOR_WHITE + 8, 16, false, false}},
        {colour::kBlink + 1, ColourDepth::kSixteen, {COLOR_BLUE, 2, false, true}},
        {colour::kBlinkingLightRed, ColourDepth::kSixteen, {COLOR_RED + 8, 13, false, true}},
        {colour::kBlinkingBrightWhite, ColourDepth::kSixteen, {COLOR_WHITE + 8, 16, false, true}},
        // Eight colours: a bright form is its colour in bold.
        {0, ColourDepth::kEight, {COLOR_BLACK, 1, false, false}},
        {3, ColourDepth::kEight, {COLOR_CYAN, 4, false, false}},
        {5, ColourDepth::kEight, {COLOR_MAGENTA, 6, false, false}},
        {colour::kGrey, ColourDepth::kEight, {COLOR_WHITE, 8, false, false}},
        {colour::kLightGreen, ColourDepth::kEight, {COLOR_GREEN, 3, true, false}},
        {colour::kLightMagenta, ColourDepth::kEight, {COLOR_MAGENTA, 6, true, false}},
        {colour::kYellow, ColourDepth::kEight, {COLOR_YELLOW, 7, true, false}},
        {colour::kBrightWhite, ColourDepth::kEight, {COLOR_WHITE, 8, true, false}},
        {colour::kBlink + 2, ColourDepth::kEight, {COLOR_GREEN, 3, false, true}},
        {colour::kBlinkingLightRed, ColourDepth::kEight, {COLOR_RED, 5, true, true}},
        {colour::kBlinkingBrightWhite, ColourDepth::kEight, {COLOR_WHITE, 8, true, true}},
        // No colours: bold and blink alone.
        {colour::kGrey, ColourDepth::kNone, {-1, 0, false, false}},
        {colour::kYellow, ColourDepth::kNone, {-1, 0, true, false}},
        {colour::kBlink + 4, ColourDepth::kNone, {-1, 0, false, true}},
        {colour::kBlinkingBrightWhite, ColourDepth::kNone, {-1, 0, true, true}},
    };
    for (const auto& c : cases) {
        const CursesColour shown = cursesColourOf(c.pcColour, c.depth);
        EXPECT_EQ(shown, c.shown) << "PC colour " << c.pcColour << " at depth " << static_cast<int>(c.depth)
                                  << ": foreground " << shown.foreground << ", pair " << shown.pair << ", bold "
                                  << shown.bold << ", blink " << shown.blink;
    }
}

TEST(CursesColours, ThePairsSetUpAreThePcColoursOnBlackInPcOrder) {
    std::vector<short> eight(kPcOrder, kPcOrder + 8);
    std::vector<short> sixteen = eight;
    // Keeps the PC order for the bright half: entry 9 is COLOR_BLUE + 8, which is pair 10.
    for (short base : kPcOrder) sixteen.push_back(static_cast<short>(base + 8));
    EXPECT_EQ(colourPairs(ColourDepth::kEight), eight);
    EXPECT_EQ(colourPairs(ColourDepth::kSixteen), sixteen);
    // With no colours there is nothing to set up, and pair 0 serves.
    EXPECT_TRUE(colourPairs(ColourDepth::kNone).empty());

    // Every cell is drawn with a pair that was set up with its own foreground.
    for (ColourDepth depth : {ColourDepth::kEight, ColourDepth::kSixteen}) {
        const std::vector<short> pairs = colourPairs(depth);
        // The 32 values are the sixteen colours, steady and then blinking; blinking must not lead
        // to a pair outside the list.
        for (int pcColour = 0; pcColour < 32; ++pcColour) {
            const CursesColour shown = cursesColourOf(pcColour, depth);
            // These two stop the test on failure, because the pair is used as an index just below.
            ASSERT_GE(shown.pair, 1);
            ASSERT_LE(shown.pair, static_cast<int>(pairs.size()));
            EXPECT_EQ(pairs[static_cast<std::size_t>(shown.pair - 1)], shown.foreground) << pcColour;
        }
    }
}

}  // namespace
}  // namespace pennywardston
