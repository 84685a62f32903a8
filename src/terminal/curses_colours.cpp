#include "terminal/curses_colours.h"

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "base/colours.h"

namespace pennywardston {

namespace {

// PC colours 0 to 7 in PC order, as curses colours.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
// The bit of a PC colour for the bright form; in curses, where there are 16, the bright form is
// the colour + 8 as well.
constexpr int kBright = 8;
constexpr int kBaseMask = 7;      // the colour without bright and blink

}  // namespace

ColourDepth colourDepthOf(bool hasColours, int colours, int colourPairs) {
    if (!hasColours) return ColourDepth::kNone;
    return colours >= 16 && colourPairs > 16 ? ColourDepth::kSixteen : ColourDepth::kEight;
}

CursesColour cursesColourOf(int pcColour, ColourDepth depth) {
    const bool bright = (pcColour & kBright) != 0;
    const bool blink = (pcColour & colour::kBlink) != 0;
    const short base = kCursesColour[pcColour & kBaseMask];
    switch (depth) {
        case ColourDepth::kSixteen:
            return {static_cast<short>(base + (bright ? kBright : 0)), false, blink};
        case ColourDepth::kEight:
            return {base, bright, blink};
        case ColourDepth::kNone:
            break;
    }
    return {-1, bright, blink};
}

}  // namespace pennywardston
