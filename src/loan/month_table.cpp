#include "loan/month_table.h"

#include "base/calendar.h"

namespace pennywardston {

namespace {
// A damaged file's month outside 1 to 12 counts as a long month.
constexpr std::int16_t kUnknownMonthDays = 31;
}  // namespace

MonthTable::MonthTable()
    : names_{"???",  "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",     "JUNE",
             "JULY", "AUGUST",  "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"} {}

const std::string& MonthTable::name(int month) const { return names_[month >= 1 && month <= kDecember ? month : 0]; }

std::int16_t MonthTable::days(int month) const {
    return month >= 1 && month <= kDecember ? kCommonYearMonthDays[month] : kUnknownMonthDays;
}

}  // namespace pennywardston
