#include "base/calendar.h"

#include <cmath>

namespace pennywardston {

int monthLengthIn(int year, int month, int commonLength) {
    if (month == kFebruary && isLeapYear(year)) return 29;
    return commonLength;
}

MonthAndDay splitMonthDayTruncating(int monthDay) { return {monthDay / 100, monthDay % 100}; }

MonthAndDay splitMonthDayRoundingDown(int monthDay) {
    const int month = static_cast<int>(std::floor(monthDay / 100.0));
    return {month, monthDay - 100 * month};
}

}  // namespace pennywardston
