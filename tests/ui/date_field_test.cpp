#include "ui/date_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/key_script.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;

constexpr std::int16_t kMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

CalendarDate on(int month, int day, int year) { return {month, day, static_cast<std::int16_t>(year)}; }

TEST(ReadDate, ReadsMonthDayYearLeftToRight) {
    const struct {
        const char* text;
        std::optional<CalendarDate> date;
    } cases[] = {
        {"1/15/89", on(1, 15, 1989)},
        {"12/31/39", on(12, 31, 2039)},
        {"6/1/40", on(6, 1, 1940)},
        {"2/29/88", on(2, 29, 1988)},
        {"2/29/2000", on(2, 29, 2000)},
        {"2/28/89", on(2, 28, 1989)},
        {"1/1/0", on(1, 1, 2000)},
        {"1/1/1900", on(1, 1, 1900)},
        {"12/31/2100", on(12, 31, 2100)},
        {"01/05/1999", on(1, 5, 1999)},
        // The year is read from the first character after the second slash that is no slash, up
        // to the next slash.
        {"1/5/8/9", on(1, 5, 2008)},
        {"1/5//89", on(1, 5, 1989)},
        {"2/29/89", std::nullopt},
        {"1/15/2101", std::nullopt},
        {"1/15/1899", std::nullopt},
        {"1/15/100", std::nullopt},
        {"1/15", std::nullopt},
        {"1/15/", std::nullopt},
        {"1/15//", std::nullopt},
        {"11589", std::nullopt},
        {"13/1/89", std::nullopt},
        {"0/1/89", std::nullopt},
        {"/1/89", std::nullopt},
        {"4/31/89", std::nullopt},
        {"4/0/89", std::nullopt},
        {"4//89", std::nullopt},
        {"10001//8", std::nullopt},
        {"1/10031/8", std::nullopt},
        // Far longer than the field holds: must not wrap around into a valid number.
        {"18446744073709551617/1/89", std::nullopt},
        {"1/1/18446744073709553616", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readDate(c.text, kMonthDays), c.date) << c.text;
    }
}

TEST(ReadDate, ANoDateSaysTheFirstTestItFails) {
    const struct {
        const char* text;
        DateFault fault;
        int year;
        int monthLength;
    } cases[] = {
        {"1/15/89", DateFault::None, 1989, 0},   {"1/15", DateFault::NoYear, 0, 0},
        {"1/15//", DateFault::NoYear, 0, 0},     {"11589", DateFault::NoYear, 0, 0},
        {"1/15/2101", DateFault::Year, 2101, 0}, {"13/1/1899", DateFault::Year, 1899, 0},
        {"13/1/89", DateFault::Month, 1989, 0},  {"0/1/89", DateFault::Month, 1989, 0},
        {"2/29/89", DateFault::Day, 1989, 28},   {"2/30/88", DateFault::Day, 1988, 29},
        {"4/0/89", DateFault::Day, 1989, 30},    {"1/x/89", DateFault::NotDigits, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DateReading reading = readDateExplained(c.text, kMonthDays);
        EXPECT_EQ(reading.fault, c.fault);
        EXPECT_EQ(reading.date.has_value(), c.fault == DateFault::None);
        EXPECT_EQ(reading.year, c.year);
        EXPECT_EQ(reading.monthLength, c.monthLength);
    }
}

// A date given whole is read as the field takes its keys: 8 characters, digits and slashes, so
// 01/15/1989 would be 01/15/19 on the screen and is refused here.
TEST(ReadDate, ATypedDateIsReadOnlyAsTheFieldWouldTakeIt) {
    EXPECT_EQ(readTypedDate("1/5/1989").reading.date, on(1, 5, 1989));
    EXPECT_EQ(readTypedDate("01/15/1989").textFault, TypedTextFault::TooLong);
    EXPECT_EQ(readTypedDate("1.15.89").textFault, TypedTextFault::NotInSet);
    EXPECT_TRUE(readTypedDate("").empty);
    EXPECT_EQ(readTypedDate("2/29/89").reading.fault, DateFault::Day);
}

TEST(DateField, EveryRejectionClearsTheFieldAndStartsOver) {
    VirtualConsole vc;
    vc.console.setColour(15);
    queueKeys(vc.device, "\r2/29/89\r13/1/89\r1/15\r1/5/8/9\r");
    CalendarDate date;
    EXPECT_EQ(runDateField(vc.console, 11, 36, kMonthDays, date), EditOutcome::Accepted);
    EXPECT_EQ(date, on(1, 5, 2008));

    const auto& screens = vc.device.screensAtKeys();
    // Typed so far, in colour 15, with the placeholder.
    EXPECT_EQ(screens[8].text(11, 36, 12), "2/29/89_    ");
    EXPECT_EQ(screens[8].colour(11, 36), 15);
    // After the rejected Enter: the 12 columns blanked, the placeholder at the start again.
    EXPECT_EQ(screens[9].text(11, 36, 12), "_           ");
    EXPECT_EQ(screens[17].text(11, 36, 12), "_           ");
    EXPECT_EQ(screens[22].text(11, 36, 12), "_           ");
    // The accepted date leaves the 12 columns blank for the owner's look.
    EXPECT_EQ(vc.text(11, 36, 12), "            ");
}

TEST(DateField, FullFieldShowsNoPlaceholderAndEscAborts) {
    VirtualConsole vc;
    queueKeys(vc.device, "12/31/399" + kEsc);
    CalendarDate date = on(7, 7, 1977);
    EXPECT_EQ(runDateField(vc.console, 11, 36, date), EditOutcome::Aborted);
    EXPECT_EQ(vc.device.screensAtKeys()[9].text(11, 36, 9), "12/31/39 ");
    EXPECT_EQ(date, on(7, 7, 1977));
}

}  // namespace
}  // namespace pennywardston
