/*
 * Feeds letters to the month prompt and checks the month number handed back, the prompt and the
 * abbreviation left on screen. Enter on an empty field takes the default, and three letters that
 * begin a month's name select it. Other text makes Enter do nothing and stays for editing.
 */
#include "ui/month_field.h"

#include <gtest/gtest.h>

#include <string>

#include "support/key_script.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;

// The empty entry at 0 lets a month number from 1 to 12 index its name directly.
const std::string kMonthNames[13] = {"",     "JANUARY", "FEBRUARY",  "MARCH",   "APRIL",    "MAY",     "JUNE",
                                     "JULY", "AUGUST",  "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

struct Chosen {
    EditOutcome outcome;
    int month;
};

Chosen choose(VirtualConsole& vc, std::string_view keys, int defaultMonth) {
    queueKeys(vc.device, keys);
    // No month has this number, so a test can tell that an aborted prompt wrote nothing.
    int month = -1;
    EditOutcome outcome = runMonthField(vc.console, kMonthNames, 20, 41, 71, defaultMonth, month);
    return {outcome, month};
}

TEST(MonthField, PromptNamesTheDefault) {
    VirtualConsole vc;
    vc.console.setColour(7);
    Chosen chosen = choose(vc, "\r", 1);
    EXPECT_EQ(chosen.month, 1);
    const Screen& asked = vc.device.screensAtKeys()[0];
    // The prompt takes 20 columns from 41 and is followed by 10 blanks, which puts the placeholder
    // at the typing column, 71.
    EXPECT_EQ(asked.text(20, 41, 31), "MONTH (<RET> IF JAN)          _");
    EXPECT_EQ(asked.colour(20, 41), 7);
    EXPECT_EQ(vc.text(20, 71, 4), "JAN ");
}

TEST(MonthField, ThreeLettersNameAMonth) {
    const struct {
        std::string keys;
        int month;
        const char* shownAtEnd;  // columns 71 to 74
    } cases[] = {
        {"\r", 8, "AUG "},
        {"jan\r", 1, "JAN "},
        {"DEC\r", 12, "DEC "},
        // Two letters, digits or a wrong name are ignored on Enter and stay typed.
        {"JA\rN\r", 1, "JAN "},
        {"JUX\r\bN\r", 6, "JUN "},
        {"12\r\b\bMAY\r", 5, "MAY "},
        {"MARC\r", 3, "MAR "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        VirtualConsole vc;
        // The default of 8 differs from the months typed below, so falling back to it would show
        // as a wrong result.
        Chosen chosen = choose(vc, c.keys, 8);
        EXPECT_EQ(chosen.outcome, EditOutcome::Accepted);
        EXPECT_EQ(chosen.month, c.month);
        EXPECT_EQ(vc.text(20, 71, 4), c.shownAtEnd);
    }
}

TEST(MonthField, IgnoredEnterKeepsTheTextAndEscAborts) {
    VirtualConsole vc;
    Chosen chosen = choose(vc, "JA\r" + kEsc, 3);
    EXPECT_EQ(chosen.outcome, EditOutcome::Aborted);
    EXPECT_EQ(chosen.month, -1);
    // Picture 3 was made as Esc was read, after the Enter on JA had been ignored.
    EXPECT_EQ(vc.device.screensAtKeys()[3].text(20, 71, 4), "JA_ ");
}

}  // namespace
}  // namespace pennywardston
