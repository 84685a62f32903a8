/*
 * Checks how PC text colours are carried over to curses in two steps. colourDepthOf reduces what a
 * terminal reports to a depth of none, eight or sixteen colours, and cursesColourOf turns a PC
 * colour number into a foreground, a bold flag and a blink flag for that depth. Both are called
 * with plain values, so no terminal or curses screen is needed.
 */
#include "terminal/curses_colours.h"

#include <gtest/gtest.h>

#include <vector>

// Both defines must come before curses.h. This one keeps it from defining its functions as macros
// too, whose short names, such as move and erase, would rewrite C++ code that uses the same words.
#define NCURSES_NOMACROS 1
// Asks curses.h to declare its wide-character functions as well.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "base/colours.h"

namespace pennywardston {
namespace {

// The PC's colours 0 to 7 in PC order (black, blue, green, cyan, red, magenta, brown, grey).
const short kPcOrder[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                           COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

TEST(CursesColours, TheDepthIsWhatTheTerminalOffers) {
    // The rows sit on the limits. Sixteen needs at least 16 colours and more than 16 pairs, since
    // curses reserves pair 0 and 16 pairs leave only 15 to define. So 16 with 16 gives eight, and
    // 16 with 17 gives sixteen. Without colour support the counts are ignored, even 256 and 65536.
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

TEST(CursesColours, EveryPcColourAtEachDepth) {
    // PC and curses number the colours differently: PC 4 is red, but curses has COLOR_RED as 1 and
    // COLOR_BLUE as 4, so a number passed straight through would turn red into blue. Black, green,
    // magenta and the grey-white have the same number in both and would not reveal that.
    const struct {
        int pcColour;
        ColourDepth depth;
        // Foreground, bold, blink, in that order; a foreground of -1 means no colour is chosen.
        // Bold is set only below sixteen colours, where brightness has no colour number of its
        // own: yellow is COLOR_YELLOW + 8 at sixteen, COLOR_YELLOW in bold at eight, and bold
        // alone at none. Blink is kept at each depth.
        CursesColour shown;
    } cases[] = {
        // Sixteen colours: the bright forms are curses colours of their own.
        {0, ColourDepth::kSixteen, {COLOR_BLACK, false, false}},
        {1, ColourDepth::kSixteen, {COLOR_BLUE, false, false}},
        {4, ColourDepth::kSixteen, {COLOR_RED, false, false}},
        {6, ColourDepth::kSixteen, {COLOR_YELLOW, false, false}},
        {colour::kGrey, ColourDepth::kSixteen, {COLOR_WHITE, false, false}},
        {8, ColourDepth::kSixteen, {COLOR_BLACK + 8, false, false}},
        {colour::kLightBlue, ColourDepth::kSixteen, {COLOR_BLUE + 8, false, false}},
        {colour::kLightCyan, ColourDepth::kSixteen, {COLOR_CYAN + 8, false, false}},
        {colour::kLightRed, ColourDepth::kSixteen, {COLOR_RED + 8, false, false}},
        {colour::kYellow, ColourDepth::kSixteen, {COLOR_YELLOW + 8, false, false}},
        {colour::kBrightWhite, ColourDepth::kSixteen, {COLOR_WHITE + 8, false, false}},
        {colour::kBlink + 1, ColourDepth::kSixteen, {COLOR_BLUE, false, true}},
        {colour::kBlinkingLightRed, ColourDepth::kSixteen, {COLOR_RED + 8, false, true}},
        {colour::kBlinkingBrightWhite, ColourDepth::kSixteen, {COLOR_WHITE + 8, false, true}},
        // Eight colours: a bright form is its colour in bold.
        {0, ColourDepth::kEight, {COLOR_BLACK, false, false}},
        {3, ColourDepth::kEight, {COLOR_CYAN, false, false}},
        {5, ColourDepth::kEight, {COLOR_MAGENTA, false, false}},
        {colour::kGrey, ColourDepth::kEight, {COLOR_WHITE, false, false}},
        {colour::kLightGreen, ColourDepth::kEight, {COLOR_GREEN, true, false}},
        {colour::kLightMagenta, ColourDepth::kEight, {COLOR_MAGENTA, true, false}},
        {colour::kYellow, ColourDepth::kEight, {COLOR_YELLOW, true, false}},
        {colour::kBrightWhite, ColourDepth::kEight, {COLOR_WHITE, true, false}},
        {colour::kBlink + 2, ColourDepth::kEight, {COLOR_GREEN, false, true}},
        {colour::kBlinkingLightRed, ColourDepth::kEight, {COLOR_RED, true, true}},
        {colour::kBlinkingBrightWhite, ColourDepth::kEight, {COLOR_WHITE, true, true}},
        // No colours: bold and blink alone.
        {colour::kGrey, ColourDepth::kNone, {-1, false, false}},
        {colour::kYellow, ColourDepth::kNone, {-1, true, false}},
        {colour::kBlink + 4, ColourDepth::kNone, {-1, false, true}},
        {colour::kBlinkingBrightWhite, ColourDepth::kNone, {-1, true, true}},
    };
    for (const auto& c : cases) {
        const CursesColour shown = cursesColourOf(c.pcColour, c.depth);
        // The three fields are spelled out so that a failure tells which of them is off.
        EXPECT_EQ(shown, c.shown) << "PC colour " << c.pcColour << " at depth " << static_cast<int>(c.depth)
                                  << ": foreground " << shown.foreground << ", bold "
                                  << shown.bold << ", blink " << shown.blink;
    }
}

}  // namespace
}  // namespace pennywardston
