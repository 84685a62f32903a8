#include "support/smallest_output.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "base/colours.h"
#include "terminal/terminal_controls.h"
#include "support/screen_tour.h"

namespace pennywardston::testing {
namespace {

struct Text {
    int row;
    int column;
    std::string text;
    int colour = colour::kGrey;
};

Screen screenOf(const std::vector<Text>& texts) {
    Screen screen;
    for (const Text& text : texts)
        for (std::size_t i = 0; i < text.text.size(); ++i)
            screen.at(text.row, text.column + static_cast<int>(i)) =
                Cell{static_cast<std::uint8_t>(text.text[i]), static_cast<std::uint8_t>(text.colour)};
    return screen;
}

int bytes(const std::string& output) { return static_cast<int>(output.size()); }

TEST(SmallestOutput, MainMenuDownIsTheTwoItemsRewrittenInTheirNewColours) {
    const auto keys = keysOf({TourKey::typed("title", "x", 1, "PROGRAM MAIN MENU"),
                              TourKey::down("main menu: Down", 4, "START A NEW LOAN")});
    const VirtualTour tour = runVirtual(keys);
    checkTour(keys, tour);
    EXPECT_EQ(changedCells(tour.after[0], tour.after[1]), 24);
    EXPECT_EQ(smallestOutput(tour.after[0], tour.after[1], terminalControlsFor("xterm-256color")),
              bytes("\x1b[3;31H\x1b[37mSELECT A LOAN\x1b[4;31H\x1b[93mSTART A NEW LOAN"));
}

struct Change {
    std::string what;
    std::string terminal;
    std::vector<Text> before;
    std::vector<Text> after;
    std::string smallest;   // what the terminal would be sent
};

class SmallestOutputOf : public ::testing::TestWithParam<Change> {};

TEST_P(SmallestOutputOf, Change) {
    const Change& change = GetParam();
    EXPECT_EQ(smallestOutput(screenOf(change.before), screenOf(change.after), terminalControlsFor(change.terminal)),
              bytes(change.smallest));
}

const std::string kFullRow(80, 'X');

INSTANTIATE_TEST_SUITE_P(
    Changes, SmallestOutputOf,
    ::testing::Values(
        // The first look of a key is sent; the same look again is not.
        Change{"a digit typed after a dollar", "xterm-256color",
               {{19, 40, "$", colour::kBrightWhite}},
               {{19, 40, "$1", colour::kBrightWhite}},
               "\x1b[19;41H\x1b[97m1"},
        // Gaps of unchanged cells: rewritten where shorter than a move, counting the colours
        // a rewritten cell needs (the yellow D is moved over).
        Change{"two runs with a gap", "xterm-256color",
               {{5, 10, "A B C"}, {5, 16, "D", colour::kYellow}, {5, 17, "EFGH"}},
               {{5, 10, "a b c"}, {5, 16, "D", colour::kYellow}, {5, 17, "eFGh"}},
               "\x1b[5;10H\x1b[37ma b c\x1b[2CeFGh"},
        // Eight colours: bright white is white in bold, and bold goes off only by a reset.
        Change{"bold off on eight colours", "xterm",
               {},
               {{2, 1, "AB", colour::kBrightWhite}, {2, 3, "cd", colour::kGrey}},
               "\x1b[2;1H\x1b[37m\x1b[1mAB\x1b(B\x1b[m\x1b[40m\x1b[37mcd"},
        Change{"bold on on eight colours", "xterm",
               {},
               {{2, 1, "cd", colour::kGrey}, {2, 3, "AB", colour::kBrightWhite}},
               "\x1b[2;1H\x1b[37mcd\x1b[1mAB"},
        // A blank shows no colour: one in another colour is no change.
        Change{"blanks recoloured", "xterm-256color",
               {{7, 1, std::string(80, ' '), colour::kGrey}},
               {{7, 1, std::string(80, ' '), colour::kYellow}},
               ""},
        Change{"a line cut short", "xterm-256color",
               {{3, 1, "ABCDEFGHIJ"}},
               {{3, 1, "AB"}},
               "\x1b[3;3H\x1b[K"},
        // Every row erased costs more than clearing and writing the one word left.
        Change{"a full screen to one word", "xterm-256color",
               {{1, 1, kFullRow}, {2, 1, kFullRow}, {3, 1, kFullRow}, {4, 1, kFullRow}, {5, 1, kFullRow},
                {6, 1, kFullRow}, {7, 1, kFullRow}, {8, 1, kFullRow}, {9, 1, kFullRow}, {10, 1, kFullRow},
                {11, 1, kFullRow}, {12, 1, kFullRow}, {13, 1, kFullRow}, {14, 1, kFullRow}, {15, 1, kFullRow},
                {16, 1, kFullRow}, {17, 1, kFullRow}, {18, 1, kFullRow}, {19, 1, kFullRow}, {20, 1, kFullRow}},
               {{1, 1, "THANKS"}},
               "\x1b[40m\x1b[H\x1b[2J\x1b[37mTHANKS"}),
    [](const ::testing::TestParamInfo<Change>& info) {
        std::string name;
        for (char c : info.param.what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(ChangedCells, CountsWhatLooksDifferentAtTheTerminalsDepth) {
    const Screen before = screenOf({{1, 1, "AB  ", colour::kGrey}});
    struct Case {
        std::vector<Text> after;
        ColourDepth depth;
        int changed;
    };
    const std::vector<Case> cases = {
        {{{1, 1, "AB  ", colour::kGrey}}, ColourDepth::kSixteen, 0},
        {{{1, 1, "AB  ", colour::kYellow}}, ColourDepth::kSixteen, 2},     // the blanks look the same
        {{{1, 1, "Ab"}}, ColourDepth::kSixteen, 1},
        {{{1, 1, "AB  ", colour::kGrey + colour::kBlink}}, ColourDepth::kEight, 2},
        {{{1, 1, "AB  ", colour::kBrightWhite}}, ColourDepth::kEight, 2},  // grey in bold
        {{{1, 1, "AB  ", 1}}, ColourDepth::kNone, 0},                     // blue is grey without colours
        {{{1, 1, "AB  ", colour::kBrightWhite}}, ColourDepth::kNone, 2},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(changedCells(before, screenOf(cases[i].after), cases[i].depth), cases[i].changed);
    }
}

}  // namespace
}  // namespace pennywardston::testing
