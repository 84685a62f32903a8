// How the PC's colours are shown through curses. A PC colour is 0 to 7 (black, blue, green, cyan,
// red, magenta, brown, grey), 8 to 15 their bright forms, and 16 more to blink, always on black;
// curses numbers its colours black, red, green, yellow, blue, magenta, cyan, white, and 8 more for
// the bright forms where the terminal has 16. A terminal with only 8 colours shows a bright colour
// in bold; one without colours shows bold and blink alone.
//
// Pure functions of the PC colour and what the terminal offers: the device sets up the colour
// pairs from colourPairs() and draws each cell with cursesColourOf().
#pragma once

#include <vector>

namespace pennywardston {

enum class ColourDepth { kNone, kEight, kSixteen };

// What a terminal offers: has_colors(), COLORS and COLOR_PAIRS as curses reports them. Sixteen
// colours need the bright colours and a pair for each of the 16 (pair 0 is curses' own).
ColourDepth colourDepthOf(bool hasColours, int colours, int colourPairs);

struct CursesColour {
    short foreground;  // the curses colour, on black; -1 without colours
    short pair;        // the colour pair that shows it; 0 without colours
    bool bold;         // the bright form, where the terminal has no bright colours
    bool blink;
    bool operator==(const CursesColour&) const = default;
};

CursesColour cursesColourOf(int pcColour, ColourDepth depth);

// The foreground of each colour pair the device sets up, pair 1 first; every pair is on black.
// None without colours.
std::vector<short> colourPairs(ColourDepth depth);

}  // namespace pennywardston
