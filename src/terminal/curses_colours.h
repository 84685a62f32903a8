// How the PC's colours are shown through curses. A PC colour is 0 to 7 (black, blue, green, cyan,
// red, magenta, brown, grey), 8 to 15 their bright forms, and 16 more to blink, always on black;
// curses numbers its colours black, red, green, yellow, blue, magenta, cyan, white, and 8 more for
// the bright forms where the terminal has 16. A terminal with only 8 colours shows a bright colour
// in bold; one without colours shows bold and blink alone.
//
// Pure functions of the PC colour and what the terminal offers: the painter sets each cell's
// colour and attributes from cursesColourOf().
#pragma once

namespace pennywardston {

enum class ColourDepth { kNone, kEight, kSixteen };

// What a terminal offers: has_colors(), COLORS and COLOR_PAIRS as curses reports them (or the
// terminfo numbers of the same). Sixteen colours need the bright colours and, as when the
// program drew through curses' colour pairs, more than 16 pairs: which terminals get the bright
// colours stays as it was.
ColourDepth colourDepthOf(bool hasColours, int colours, int colourPairs);

struct CursesColour {
    short foreground;  // the curses colour, on black; -1 without colours
    bool bold;         // the bright form, where the terminal has no bright colours
    bool blink;
    bool operator==(const CursesColour&) const = default;
};

CursesColour cursesColourOf(int pcColour, ColourDepth depth);

}  // namespace pennywardston
