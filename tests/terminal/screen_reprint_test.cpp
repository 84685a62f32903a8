#include "terminal/screen_reprint.h"

#include <gtest/gtest.h>

#include <string>

#include "base/colours.h"

namespace pennywardston {
namespace {

Screen exitScreen() {
    Screen screen;
    screen.clear(colour::kGrey);
    const std::string thanks = "THANKS";
    for (std::size_t i = 0; i < thanks.size(); ++i)
        screen.at(1, 3 + static_cast<int>(i)) = Cell{static_cast<std::uint8_t>(thanks[i]), colour::kYellow};
    screen.at(3, 1) = Cell{'A', colour::kGrey};
    screen.at(3, 3) = Cell{'B', colour::kLightRed + colour::kBlink};
    screen.at(3, 4) = Cell{'C', colour::kGrey};
    return screen;
}

TEST(ScreenReprint, RowsUpToTheLastWithTextEachColourChangedOnceAndTheRowReset) {
    const std::string reset = "\x1b(B\x1b[m";
    EXPECT_EQ(screenReprint(exitScreen(), 25, true, terminalControlsFor("xterm-256color")),
              // Leading blanks need only the black background; the blank row nothing at all.
              "\x1b[40m  \x1b[93mTHANKS" + reset + "\n" + "\n" +
                  // Blink goes only with the reset, and the colours with it.
                  "\x1b[40m\x1b[37mA \x1b[91m\x1b[5mB" + reset + "\x1b[40m\x1b[37mC" + reset + "\n");
}

TEST(ScreenReprint, WithoutColoursTheTextAlone) {
    const std::string printed = screenReprint(exitScreen(), 24, false, terminalControlsFor("vt100"));
    EXPECT_EQ(printed, "  THANKS\n\nA BC\n");
}

}  // namespace
}  // namespace pennywardston
