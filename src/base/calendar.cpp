/*
 * Date arithmetic that steps month by month through the common-year table; monthLengthIn adds the
 * leap day for the validity check, the day count and the step forward alike.
 */
#include "base/calendar.h"

#include <cmath>

namespace pennywardston {

int monthLengthIn(int year, int month, int commonLength) {
    if (month == kFebruary && isLeapYear(year)) return 29;
    return commonLength;
}

bool isRealDate(int year, int month, int day) {
    constexpr int kLastYear = 9999;
    // The month is checked first because the next line uses it as a table index.
    if (year < 1 || year > kLastYear || month < 1 || month > kDecember) return false;
    return day >= 1 && day <= monthLengthIn(year, month, kCommonYearMonthDays[month]);
}

CalendarDate daysAfter(CalendarDate date, int days) {
    date.day += days;
    // 30 January 1990 plus 31 is day 61: less 31 it is 30 February, less 28 it is 2 March.
    for (int length; date.day > (length = monthLengthIn(date.year, date.month, kCommonYearMonthDays[date.month]));) {
        date.day -= length;
        if (++date.month > kDecember) {
            date.month = 1;
            ++date.year;
        }
    }
    return date;
}

int dayNumber(const CalendarDate& date) {
    const int yearsBefore = date.year - 1;
    // One leap day for every fourth year before this one.
    int days = yearsBefore * 365 + yearsBefore / 4;
    for (int month = 1; month < date.month; ++month) days += monthLengthIn(date.year, month, kCommonYearMonthDays[month]);
    return days + date.day - 1;
}

MonthAndDay splitMonthDayTruncating(int monthDay) { return {monthDay / 100, monthDay % 100}; }

MonthAndDay splitMonthDayRoundingDown(int monthDay) {
    const int month = static_cast<int>(std::floor(monthDay / 100.0));
    return {month, monthDay - 100 * month};
}

}  // namespace pennywardston
