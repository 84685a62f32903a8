/*
 * Plays the title against a simulated clock and checks its text, its moving colours and the moment
 * it ends. Keys queued for a given second decide how far it gets. Elapsed time and the keys still
 * waiting then tell an end by key from an end by time.
 */
#include "shell/title.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/command_line.h"
#include "support/key_script.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;

constexpr const char* kTitle = "THE PENNYWARDSTON";

// The colours run from 9 to 15 and start again, seven in all. With start colour 15 the first
// letter has 9 + 6 % 7 = 15 and the second 9 + 7 % 7 = 9.
void expectFrameColours(const Screen& screen, int startColour) {
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(screen.colour(12, 31 + i), 9 + (startColour - 9 + i) % 7) << "letter " << i;
}

TEST(Title, DrawsTheHeadingVersionAndLettersInTheColourCycle) {
    VirtualConsole vc;
    vc.console.setColour(15);
    queueKeys(vc.device, "x");
    playTitle(vc.console);
    const Screen& screen = vc.screen();
    EXPECT_EQ(screen.text(1, 27, 25), "Brackenvaldholm Presents:");
    EXPECT_EQ(screen.colour(1, 27), 15);
    EXPECT_EQ(screen.text(13, 34, 11), "VERSION 3.0");
    EXPECT_EQ(screen.colour(13, 34), 7);
    EXPECT_EQ(screen.text(12, 31, 17), kTitle);
    expectFrameColours(screen, 9);
}

TEST(Title, TheVersionItShowsIsTheVersionOfTheBuild) {
    VirtualConsole vc;
    queueKeys(vc.device, "x");
    playTitle(vc.console);
    const std::string shown = "VERSION " + std::string(programVersion());
    // One column more than the text is read and must be blank, so a longer version that merely
    // begins with the expected one does not pass.
    EXPECT_EQ(vc.screen().text(13, 34, static_cast<int>(shown.size()) + 1), shown + " ");
}

TEST(Title, AKeyEndsItWithinAFrameAndIsDiscarded) {
    VirtualConsole vc;
    queueKeysAt(vc.device, "x", 1.0f);
    queueKeysAt(vc.device, "y", 1.5f);
    playTitle(vc.console);
    EXPECT_GE(vc.device.secondsElapsed(), 1.0);
    EXPECT_LT(vc.device.secondsElapsed(), 1.13);
    EXPECT_EQ(vc.device.keysTaken(), 1u);
    // The next key is the one typed after it.
    EXPECT_EQ(vc.console.pollUntilKey(), "y");
}

TEST(Title, EachFrameShiftsThePatternOneLetterRight) {
    VirtualConsole vc;
    // Taken at the end of the second frame, drawn with start colour 15.
    queueKeysAt(vc.device, "x", 0.15f);
    playTitle(vc.console);
    ASSERT_EQ(vc.device.keysTaken(), 1u);
    expectFrameColours(vc.device.screensAtKeys()[0], 15);
    EXPECT_EQ(vc.colour(12, 31), 15);
    EXPECT_EQ(vc.colour(12, 32), 9);
}

TEST(Title, WithoutAKeyItEndsAfterFourSeconds) {
    VirtualConsole vc;
    queueKeysAt(vc.device, "z", 30.0f);
    playTitle(vc.console);
    EXPECT_GE(vc.device.secondsElapsed(), 4.0);
    EXPECT_LT(vc.device.secondsElapsed(), 4.13);
    EXPECT_EQ(vc.device.keysLeft(), 1u);
}

TEST(Title, EndsWhenMidnightPassesDuringIt) {
    // The clock starts two seconds before midnight. An end time of 86398 + 4 = 86402 would never
    // come on a clock that returns to zero at 86400, yet the title must still last about four
    // seconds.
    VirtualConsole vc(86398.0f);
    queueKeysAt(vc.device, "z", 30.0f);
    playTitle(vc.console);
    EXPECT_GE(vc.device.secondsElapsed(), 3.99);
    EXPECT_LT(vc.device.secondsElapsed(), 4.2);
}

}  // namespace
}  // namespace pennywardston
