/*
 * Checks which written dates are read, which are refused, and how a date is written in ISO form.
 * Reading gives an optional CalendarDate, empty when either the form or the day itself does not
 * hold. The last test sends ISO text through both directions and expects it back unchanged.
 */
#include "base/written_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pennywardston {
namespace {

TEST(WrittenDate, ReadsIsoAndAmericanDatesOfTheProgramsCalendar) {
    struct Case {
        std::string text;
        CalendarDate date;
    };
    // The expected dates are in the order month, day, year, whatever the order in the text.
    // February 29, 2100 is accepted because this calendar has a leap year every four years.
    const std::vector<Case> cases = {
        {"2019-04-15", {4, 15, 2019}}, {"04/15/2019", {4, 15, 2019}}, {"4/5/2019", {4, 5, 2019}},
        {"2020-02-29", {2, 29, 2020}}, {"2/29/2100", {2, 29, 2100}},   {"0001-01-01", {1, 1, 1}},
        {"9999-12-31", {12, 31, 9999}}, {"12/31/2019", {12, 31, 2019}},
        // Two digits of year as the date fields take them: below 40 the 2000s.
        {"04/15/19", {4, 15, 2019}},   {"4/5/39", {4, 5, 2039}},       {"12/31/40", {12, 31, 1940}},
        {"2/29/00", {2, 29, 2000}},    {"01/01/99", {1, 1, 1999}},
        // The month by its name.
        {"Apr 15, 2019", {4, 15, 2019}}, {"april 5, 2019", {4, 5, 2019}}, {"SEP 30 2019", {9, 30, 2019}},
        {"February 29, 2020", {2, 29, 2020}}, {"May 1, 2019", {5, 1, 2019}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<CalendarDate> date = readWrittenDate(c.text);
        // Must be an ASSERT, as the next line opens the optional.
        ASSERT_TRUE(date.has_value());
        EXPECT_EQ(*date, c.date);
    }
}

TEST(WrittenDate, AnythingElseIsNoDate) {
    // Some of these have a good form but a day that does not exist, such as 2/29/19, since 2019 is
    // no leap year. Others miss by one character: "Apr 15,2019" lacks the blank after its comma,
    // and ISO dates need both digits of month and day.
    for (const char* text : {"", "2019-4-15", "2019-04-5", "19-04-15", "20190415", "2019/04/15", "15.04.2019",
                             "04/15/019", "13/01/2019", "2019-13-01", "2019-02-29", "2019-04-31", "2019-00-10",
                             "2019-01-00", "0000-01-01", " 2019-04-15", "2019-04-15 ", "2019-04-15T00:00",
                             "4/15/2019/1", "+019-04-15", "004/15/2019", "2/29/19", "Apr 15,2019",
                             "Apr  15, 2019", "Ap 15, 2019", "Aprl 15, 2019", "Apr 31, 2019", "Apr 15, 19",
                             "Apr 015, 2019", "15 Apr 2019", "Apr 15, 2019,"})
        EXPECT_FALSE(readWrittenDate(text).has_value()) << text;
}

TEST(WrittenDate, IsoDatesAreWrittenWithFourTwoAndTwoDigits) {
    EXPECT_EQ(isoDate(CalendarDate{4, 5, 2019}), "2019-04-05");
    // This overload takes year, month, day, unlike the CalendarDate above it, which begins with
    // the month. Year 12 is filled up to four digits and stays year 12, not 2012.
    EXPECT_EQ(isoDate(12, 3, 31), "0012-03-31");
    for (const char* text : {"2019-04-15", "2020-02-29", "0001-01-01"}) EXPECT_EQ(isoDate(*readWrittenDate(text)), text);
}

}  // namespace
}  // namespace pennywardston
