// DateField: the origination date typed as month/day/year in a TextField of digits and slashes.
// Enter blanks the field (12 columns) and reads the text; every rejection clears the text and
// starts over, with nothing else shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/calendar.h"
#include "console/console.h"
#include "ui/edit_outcome.h"

namespace pennywardston {

// Reads "M/D/Y" left to right: month before the first slash, day between the first and second,
// the year from the first character after the second slash that is not a slash, up to the next
// slash. Two-digit years below 40 are 2000s, 40 to 99 1900s. Valid: year 1900 to 2100, month 1 to
// 12, day within the month (February 29 only in a leap year). `monthDays` gives the
// days of months 1 to 12 with February 28.
std::optional<CalendarDate> readDate(std::string_view text, const std::int16_t (&monthDays)[13]);

// Runs the date field at (row, startColumn), 8 characters; on Accepted `date` holds the date.
// Months are checked against `monthDays` (the MonthTable's day table).
EditOutcome runDateField(Console& console, int row, int startColumn, const std::int16_t (&monthDays)[13],
                         CalendarDate& date);
// The same with the calendar's own month lengths (February 28).
EditOutcome runDateField(Console& console, int row, int startColumn, CalendarDate& date);

}  // namespace pennywardston
