// The size the program needs on a terminal, and the message a smaller terminal shows instead of
// the screen: the size needed, the size the terminal has now, and what to do about it. The
// message is wrapped at blanks to the terminal's width; a size ("80 x 24") is never broken across
// lines, and a word wider than the terminal is cut. Pure logic: nothing is drawn here.
#pragma once

#include <string>
#include <vector>

namespace pennywardston {

// No screen of the program writes row 25 of its 25 x 80 screen, so 24 rows are enough.
constexpr int kColumnsNeeded = 80;
constexpr int kRowsNeeded = 24;

bool terminalLargeEnough(int width, int height);

// The message for a terminal `width` columns wide and `height` rows high, one line per row
// from the top.
std::vector<std::string> sizeMessage(int width, int height);

}  // namespace pennywardston
