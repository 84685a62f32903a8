// The calendar the program counts in: a date, the leap-year rule, the length of a month in a
// given year, and the month-day (month x 100 + day) that loan files hold dates in.
//
// A four-digit year divisible by 4 is a leap year, and that is the only rule. A month-day read
// from a file may be anything a damaged file holds, negative included, so there are two ways of
// splitting one, each named for what it does; the screens and printouts that show a date say
// which they use. Pure functions, no I/O.
#pragma once

#include <cstdint>

namespace pennywardston {

struct CalendarDate {
    int month = 0;  // 1 to 12
    int day = 0;
    std::int16_t year = 0;  // four digits, as a loan file holds it
    bool operator==(const CalendarDate&) const = default;
};

struct MonthAndDay {
    int month = 0;
    int day = 0;
    bool operator==(const MonthAndDay&) const = default;
};

inline constexpr int kFebruary = 2;
inline constexpr int kDecember = 12;
inline constexpr int kMonthsPerYear = 12;

// Days of the months 1 to 12 in a common year (February 28); index 0 unused.
inline constexpr std::int16_t kCommonYearMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr bool isLeapYear(int year) { return year % 4 == 0; }

// The length of `month` in `year`, from its length in a common year (`commonLength`, the month
// table's): February of a leap year has 29 days.
int monthLengthIn(int year, int month, int commonLength);

// The year a two-digit year stands for, as the date fields take it: below 40 the 2000s, 40 to 99
// the 1900s (19 is 2019, 85 is 1985).
constexpr int yearOfTwoDigits(int year) { return year < 40 ? 2000 + year : 1900 + year; }

// A date that is in this calendar: year 1 to 9999, month 1 to 12, a day the month has that year.
bool isRealDate(int year, int month, int day);

// The days from 1 January of year 1 to `date`, a real date, in this calendar: the distance of two
// dates is the difference of their numbers.
int dayNumber(const CalendarDate& date);

// The date `days` (0 or more) after `date`, a real date, across month and year ends.
CalendarDate daysAfter(CalendarDate date, int days);

// month x 100 + day, as a loan file stores a date.
constexpr std::int16_t composeMonthDay(int month, int day) { return static_cast<std::int16_t>(month * 100 + day); }

// month = month-day / 100 and day = month-day % 100, both by integer division, which truncates:
// -105 gives month -1 and day -5.
MonthAndDay splitMonthDayTruncating(int monthDay);

// month = month-day / 100 rounded down and day = month-day - 100 x month, so the day is always
// 0 to 99: -105 gives month -2 and day 95.
MonthAndDay splitMonthDayRoundingDown(int monthDay);

}  // namespace pennywardston
