// A date as a CSV file writes it: ISO 8601 "2019-04-15", which the program's own CSV writes, or
// as banks and lenders write it: the American "04/15/2019" (the month and the day in one or two
// digits; the year in four, or in two as the date fields take them: "04/15/19" is 2019, "85"
// 1985) and "Apr 15, 2019" (the month's English name in full or in three letters, any case; the
// comma may be left out). Only a date of the program's calendar (base/calendar.h) from year 1 to
// 9999 is a date: "2019-02-29" and "13/01/2019" are none. Pure, no I/O.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/calendar.h"

namespace pennywardston {

// The date `text` writes, exactly as it stands (no blanks around it); none for anything else.
std::optional<CalendarDate> readWrittenDate(std::string_view text);

// "2019-04-15": four digits of year, two of month and of day.
std::string isoDate(int year, int month, int day);
inline std::string isoDate(const CalendarDate& date) { return isoDate(date.year, date.month, date.day); }

// How a refusal names the forms readWrittenDate takes.
inline constexpr std::string_view kWrittenDateForms = "YYYY-MM-DD, MM/DD/YYYY, MM/DD/YY or Apr 15, 2019";

}  // namespace pennywardston
