#include "loan/month_table.h"

namespace pennywardston {

MonthTable::MonthTable()
    : names_{"???",  "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",     "JUNE",
             "JULY", "AUGUST",  "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"},
      days_{31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31} {}

const std::string& MonthTable::name(int month) const { return names_[month >= 1 && month <= 12 ? month : 0]; }

std::int16_t MonthTable::days(int month) const { return days_[month >= 1 && month <= 12 ? month : 0]; }

}  // namespace pennywardston
