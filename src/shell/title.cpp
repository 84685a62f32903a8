/*
 * Plays the opening title as an animation: the fixed lines are drawn once, then the letters are
 * redrawn in shifting colours until a key is pressed or the time is up.
 */
#include "shell/title.h"

#include <array>

#include "base/colours.h"

namespace pennywardston {

namespace {

constexpr std::array<char, 17> kTitleLetters = {'T', 'H', 'E', ' ', 'P', 'E', 'N', 'N', 'Y',
                                                'W', 'A', 'R', 'D', 'S', 'T', 'O', 'N'};
constexpr ScreenPosition kPresents{1, 27};
constexpr int kTitleRow = 12;
constexpr int kTitleColumn = 31;
constexpr ScreenPosition kVersion{13, 34};
// The letters take the bright colours from light blue to bright white in turn.
constexpr int kFirstColour = colour::kLightBlue;
constexpr int kLastColour = colour::kBrightWhite;
constexpr float kFrameSeconds = 0.1f;
constexpr float kTitleSeconds = 4.0f;

void drawFrame(Console& console, int startColour) {
    int colour = startColour;
    for (std::size_t i = 0; i < kTitleLetters.size(); ++i) {
        console.setColour(colour);
        console.moveTo(kTitleRow, kTitleColumn + static_cast<int>(i));
        // The array has no terminating null, so the length of one is given explicitly.
        console.print(std::string_view(&kTitleLetters[i], 1));
        if (++colour > kLastColour) colour = kFirstColour;
    }
}

}  // namespace

void playTitle(Console& console) {
    console.moveTo(kPresents);
    console.printLine("Brackenvaldholm Presents:");
    console.setColour(colour::kGrey);
    console.moveTo(kVersion);
    console.printLine("VERSION 3.0");

    int startColour = kFirstColour;
    float started = console.readClock();
    for (;;) {
        drawFrame(console, startColour);
        // Stepping the start back gives each letter the colour its left neighbour just had, so the
        // colours travel to the right.
        if (--startColour < kFirstColour) startColour = kLastColour;
        console.waitSeconds(kFrameSeconds);
        // Checked after the wait, so at least one frame is shown. The key is consumed here and
        // does not reach the next screen.
        bool keyRead = !console.readKeyNoWait().empty();
        if (keyRead || Console::elapsed(started, console.readClock()) >= kTitleSeconds) return;
    }
}

}  // namespace pennywardston
