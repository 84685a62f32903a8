/*
 * Checks the calendar arithmetic: month-days packed as month * 100 + day, month lengths, day
 * numbers and stepping a date forward. The calendar under test makes each year divisible by four a
 * leap year, with no exception for centuries, so several expected values differ from the Gregorian
 * ones. The tests also hold the functions against each other: a composed month-day must split
 * back, and a stepped date must lie the right number of day numbers away.
 */
#include "base/calendar.h"

#include <gtest/gtest.h>

namespace pennywardston {
namespace {

TEST(Calendar, TheTwoSplitsAgreeOnDatesAndPartOnNegativeMonthDays) {
    struct Case {
        int monthDay;
        MonthAndDay truncating;
        MonthAndDay roundingDown;
    };
    // The two splits part only where a negative value leaves a remainder. -105 truncates to month
    // -1 and day -5, but rounds down to month -2 and day 95, as -2 * 100 + 95 = -105. -100 leaves
    // no remainder, so both give -1 and 0.
    const Case cases[] = {
        {105, {1, 5}, {1, 5}},         {1231, {12, 31}, {12, 31}},   {0, {0, 0}, {0, 0}},
        {1550, {15, 50}, {15, 50}},    {-105, {-1, -5}, {-2, 95}},   {-100, {-1, 0}, {-1, 0}},
        {-1, {0, -1}, {-1, 99}},       {-32768, {-327, -68}, {-328, 32}},
        {32767, {327, 67}, {327, 67}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitMonthDayTruncating(c.monthDay), c.truncating) << c.monthDay;
        EXPECT_EQ(splitMonthDayRoundingDown(c.monthDay), c.roundingDown) << c.monthDay;
    }
}

TEST(Calendar, EveryDateComposesToAMonthDayThatSplitsBackToIt) {
    for (int month = 1; month <= kDecember; ++month) {
        // 2012 is a leap year, so February runs to 29 here. The table is indexed by the month
        // number itself, from 1 to 12.
        for (int day = 1; day <= monthLengthIn(2012, month, kCommonYearMonthDays[month]); ++day) {
            const std::int16_t monthDay = composeMonthDay(month, day);
            EXPECT_EQ(splitMonthDayTruncating(monthDay), (MonthAndDay{month, day})) << monthDay;
            EXPECT_EQ(splitMonthDayRoundingDown(monthDay), (MonthAndDay{month, day})) << monthDay;
        }
    }
    EXPECT_EQ(composeMonthDay(2, 29), 229);
}

TEST(Calendar, EveryYearDivisibleByFourIsALeapYearAndOnlyFebruaryGrows) {
    // 1900 and 2100 are here because a Gregorian rule would refuse them.
    for (int year : {2012, 2000, 1900, 2100, 0, -4}) {
        EXPECT_TRUE(isLeapYear(year)) << year;
        EXPECT_EQ(monthLengthIn(year, kFebruary, 28), 29) << year;
    }
    // In C++ the remainder of a negative year is negative or zero: -3 % 4 is -3, so a leap test
    // has to compare with zero.
    for (int year : {2013, 2014, 2015, 1, -1, -3}) {
        EXPECT_FALSE(isLeapYear(year)) << year;
        EXPECT_EQ(monthLengthIn(year, kFebruary, 28), 28) << year;
    }
    EXPECT_EQ(monthLengthIn(2012, 1, 31), 31);
    EXPECT_EQ(monthLengthIn(2012, 4, 30), 30);
    // A month outside the calendar keeps the length it was given.
    EXPECT_EQ(monthLengthIn(2012, 14, 31), 31);
}

TEST(Calendar, DayNumbersCountEveryDayOnceAndLeapDaysEveryFourthYear) {
    struct Case {
        CalendarDate from;
        CalendarDate to;
        int days;
    };
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}, 0},
        {{1, 1, 1}, {1, 1, 2}, 365},
        {{12, 31, 2019}, {1, 1, 2020}, 1},
        {{2, 28, 2020}, {3, 1, 2020}, 2},
        {{2, 28, 2019}, {3, 1, 2019}, 1},
        // The program's calendar: 2100 is a leap year too.
        {{2, 28, 2100}, {3, 1, 2100}, 2},
        {{3, 15, 2019}, {3, 15, 2020}, 366},
        {{1, 1, 2001}, {1, 1, 2005}, 4 * 365 + 1},
        {{4, 15, 2019}, {4, 8, 2019}, -7},
    };
    // Only differences are compared, so the day from which the numbers count is left open.
    for (const Case& c : cases)
        EXPECT_EQ(dayNumber(c.to) - dayNumber(c.from), c.days) << c.from.year << "-" << c.from.month << "-" << c.from.day;
}

// Days after a date step over month and year ends, February 29 in years divisible by four, and
// stand a whole number of days later by the day numbers.
TEST(Calendar, DaysAfterADateCrossMonthAndYearEnds) {
    // For 2/20/2020 plus 14, day 34 less February's 29 days gives March 5.
    const struct {
        CalendarDate from;
        int days;
        CalendarDate after;
    } cases[] = {
        {{3, 15, 2019}, 0, {3, 15, 2019}},   {{1, 31, 2019}, 1, {2, 1, 2019}},
        {{2, 28, 2019}, 1, {3, 1, 2019}},    {{2, 28, 2020}, 1, {2, 29, 2020}},
        {{2, 20, 2020}, 14, {3, 5, 2020}},   {{12, 25, 2019}, 14, {1, 8, 2020}},
        {{12, 31, 2099}, 1, {1, 1, 2100}},   {{1, 1, 2019}, 365, {1, 1, 2020}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.month) + "/" + std::to_string(c.from.day) + "/" +
                     std::to_string(c.from.year) + " + " + std::to_string(c.days));
        EXPECT_EQ(daysAfter(c.from, c.days), c.after);
        // Ties the two functions together, so that a change to the leap rule in one of them alone
        // shows up.
        EXPECT_EQ(dayNumber(daysAfter(c.from, c.days)) - dayNumber(c.from), c.days);
    }
}

}  // namespace
}  // namespace pennywardston
