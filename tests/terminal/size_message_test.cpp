/*
 * Two tables of sizes check whether a terminal is large enough and, where it is not, the notice it
 * gets, already broken into lines. The widths go down to where the wrapping changes.
 */
#include "terminal/size_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pennywardston {
namespace {

// Both limits count as enough and both must be met: 79 x 24 fails on the width alone, 80 x 23 on
// the height alone.
TEST(SizeMessage, EightyByTwentyFourIsEnough) {
    const struct {
        int columns;
        int rows;
        bool enough;
    } cases[] = {{80, 24, true}, {80, 25, true}, {200, 60, true}, {79, 24, false}, {80, 23, false}, {0, 0, false}};
    for (const auto& c : cases) EXPECT_EQ(terminalLargeEnough(c.columns, c.rows), c.enough) << c.columns << " x " << c.rows;
}

// The first sentence is exactly 50 characters, so it fits at 50 columns. At 49 there is room for
// "80 x" after LEAST, yet the whole size goes down: it wraps as one word. A word longer than the
// width is cut, and its rest shares a line with the next word if both fit, as in "AL OF".
TEST(SizeMessage, SaysTheSizeNeededAndTheSizeNowWrappedToTheWidth) {
    const struct {
        int columns;
        int rows;
        std::vector<std::string> lines;
    } cases[] = {
        {79, 24,
         {"PENNYWARDSTON NEEDS A TERMINAL OF AT LEAST 80 x 24", "THIS TERMINAL IS 79 x 24",
          "MAKE IT LARGER TO GO ON, OR PRESS CTRL-C TO END"}},
        {80, 23,
         {"PENNYWARDSTON NEEDS A TERMINAL OF AT LEAST 80 x 24", "THIS TERMINAL IS 80 x 23",
          "MAKE IT LARGER TO GO ON, OR PRESS CTRL-C TO END"}},
        {50, 20,
         {"PENNYWARDSTON NEEDS A TERMINAL OF AT LEAST 80 x 24", "THIS TERMINAL IS 50 x 20",
          "MAKE IT LARGER TO GO ON, OR PRESS CTRL-C TO END"}},
        {49, 20,
         {"PENNYWARDSTON NEEDS A TERMINAL OF AT LEAST", "80 x 24", "THIS TERMINAL IS 49 x 20",
          "MAKE IT LARGER TO GO ON, OR PRESS CTRL-C TO END"}},
        {20, 5,
         {"PENNYWARDSTON NEEDS", "A TERMINAL OF AT", "LEAST 80 x 24", "THIS TERMINAL IS", "20 x 5",
          "MAKE IT LARGER TO GO", "ON, OR PRESS CTRL-C", "TO END"}},
        {6, 3,
         {"PENNYW", "ARDSTO", "N", "NEEDS", "A", "TERMIN", "AL OF", "AT", "LEAST", "80 x 2", "4", "THIS", "TERMIN",
          "AL IS", "6 x 3", "MAKE", "IT", "LARGER", "TO GO", "ON, OR", "PRESS", "CTRL-C", "TO END"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = sizeMessage(c.columns, c.rows);
        EXPECT_EQ(lines, c.lines) << c.columns << " x " << c.rows;
        for (const std::string& line : lines) EXPECT_LE(static_cast<int>(line.size()), c.columns) << line;
    }
}

}  // namespace
}  // namespace pennywardston
