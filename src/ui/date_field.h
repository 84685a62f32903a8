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
#include "ui/text_field.h"

namespace pennywardston {

// Reads "M/D/Y" left to right: month before the first slash, day between the first and second,
// the year from the first character after the second slash that is not a slash, up to the next
// slash. Two-digit years below 40 are 2000s, 40 to 99 1900s. Valid: year 1900 to 2100, month 1 to
// 12, day within the month (February 29 only in a leap year). `monthDays` gives the
// days of months 1 to 12 with February 28.
std::optional<CalendarDate> readDate(std::string_view text, const std::int16_t (&monthDays)[13]);

// Why a text is not a date, by the first test of readDate it fails.
enum class DateFault {
    None,
    NotDigits,  // a part holds something other than digits (never a text the field took)
    NoYear,     // fewer than two slashes, or nothing after the second
    Year,       // not 1900 to 2100
    Month,      // not 1 to 12
    Day,        // not 1 to the month's length that year
};

struct DateReading {
    std::optional<CalendarDate> date;  // set when fault is None
    DateFault fault = DateFault::None;
    int year = 0;         // the four-digit year read, once there is one
    int monthLength = 0;  // for a Day fault: the days of the month in that year
};

// What readDate reads from `text`, with the reason when it is no date.
DateReading readDateExplained(std::string_view text, const std::int16_t (&monthDays)[13]);

// A date typed key by key into the date field: the characters it takes (8 at most, digits and the
// slash; `textFault` names the first it would not take), then, on Enter, read as readDate reads
// them with the calendar's month lengths, as the new loan form does. An empty text is no date:
// the field starts over on it.
struct TypedDate {
    bool empty = false;
    TypedTextFault textFault = TypedTextFault::None;
    DateReading reading;
};
TypedDate readTypedDate(std::string_view typed);

// Runs the date field at (row, startColumn), 8 characters; on Accepted `date` holds the date.
// Months are checked against `monthDays` (the MonthTable's day table).
EditOutcome runDateField(Console& console, int row, int startColumn, const std::int16_t (&monthDays)[13],
                         CalendarDate& date);
// The same with the calendar's own month lengths (February 28).
EditOutcome runDateField(Console& console, int row, int startColumn, CalendarDate& date);

}  // namespace pennywardston
