/*
 * Drives the day prompt with queued keys and checks the day handed back, the prompt text and the
 * typing columns. The month's length and the default day come from the caller, and the result goes
 * to an out parameter that is written on acceptance and left alone on Esc.
 */
#include "ui/day_field.h"

#include <gtest/gtest.h>

#include <string>

#include "support/key_script.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;

TEST(DayField, PromptShowsTheDefaultDayWithoutPadding) {
    const struct {
        int defaultDay;
        const char* prompt;
    } cases[] = {
        {5, "DAY (<RET> IF 5)"},
        {15, "DAY (<RET> IF 15)"},
    };
    for (const auto& c : cases) {
        VirtualConsole vc;
        queueKeys(vc.device, "\r");
        int day = 0;
        runDayField(vc.console, 21, 41, 71, 30, c.defaultDay, day);
        const Screen& asked = vc.device.screensAtKeys()[0];
        const int length = static_cast<int>(std::string(c.prompt).size());
        // One column more than the prompt is compared, so a default of 5 padded to two places
        // would fail.
        EXPECT_EQ(asked.text(21, 41, length + 1), std::string(c.prompt) + " ");
        EXPECT_EQ(asked.text(21, 71, 2), " 0");
    }
}

// An Enter on a day past the month's end leaves the digits in place for correction: with 30 days,
// 31 is ignored, backspace leaves 3, and the 0 makes 30. A value of 0 counts as nothing typed,
// even after two typed zeros.
TEST(DayField, EnterTakesTheDefaultOrADayOfTheMonth) {
    const struct {
        const char* what;
        int monthLength;
        std::string keys;
        int day;
        const char* shownAtEnd;  // columns 71 to 74, plain integer form
    } cases[] = {
        {"nothing typed takes the default", 30, "\r", 15, " 15 "},
        {"a typed day", 30, "7\r", 7, " 7  "},
        {"31 in a 30-day month ignored", 30, "31\r\b0\r", 30, " 30 "},
        {"29 February refused in a common year", 28, "29\r\b\b28\r", 28, " 28 "},
        {"29 February taken in a leap year", 29, "29\r", 29, " 29 "},
        {"a third digit is refused", 31, "123\r", 12, " 12 "},
        {"typed 0 takes the default", 31, "00\r", 15, " 15 "},
        {"letters and the point ignored", 31, "2.x" + kLeft + "5\r", 25, " 25 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualConsole vc;
        queueKeys(vc.device, c.keys);
        int day = -1;
        EXPECT_EQ(runDayField(vc.console, 21, 41, 71, c.monthLength, 15, day), EditOutcome::Accepted);
        EXPECT_EQ(day, c.day);
        // The accepted day is redrawn with a blank before it, so 15 stands in columns 72 and 73.
        EXPECT_EQ(vc.text(21, 71, 4), c.shownAtEnd);
    }
}

TEST(DayField, TypedDigitsShowUnderTwoPlacesAndEscAborts) {
    VirtualConsole vc;
    queueKeys(vc.device, "3" + kEsc);
    int day = -1;
    EXPECT_EQ(runDayField(vc.console, 21, 41, 71, 31, 15, day), EditOutcome::Aborted);
    // The -1 set before the call survives, although a 3 had been typed.
    EXPECT_EQ(day, -1);
    EXPECT_EQ(vc.device.screensAtKeys()[1].text(21, 71, 2), " 3");
}

}  // namespace
}  // namespace pennywardston
