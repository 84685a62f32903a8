/*
 * Turns typed month/day/year text into a checked calendar date and runs the on-screen field that
 * collects one. Every reading goes through readDateExplained, which stops at the first test that
 * fails and keeps the reason. readDate drops that reason, while readTypedDate first puts the text
 * through the same character rules the field applies to keys. The interactive field writes the
 * caller's date only after a successful reading, so Esc leaves it as it was.
 */
#include "ui/date_field.h"

namespace pennywardston {

namespace {

constexpr int kFieldLength = 8;
constexpr int kBlankedColumns = 12;
// Any part at least this large is out of range for every check; capping the reading here keeps
// a long run of digits from overflowing.
constexpr long long kPartCap = 1'000'000;

// A part of the text read as a decimal number; an empty part is 0. Anything but digits makes
// the part unreadable.
std::optional<long long> readPart(std::string_view part) {
    long long value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Capped after each digit, so the next step computes at most 10,000,009 however long the
        // run of digits is.
        if (value > kPartCap) value = kPartCap;
    }
    return value;
}

TextFieldUse dateTextUse(int row, int startColumn) {
    return TextFieldUse{row, startColumn, kFieldLength, TextFieldUse::Characters::DateCharacters};
}

}  // namespace

DateReading readDateExplained(std::string_view text, const std::int16_t (&monthDays)[13]) {
    DateReading reading;
    // Returns the reading as filled so far, so a year or month length stored before the failure
    // still reaches the caller.
    const auto fault = [&reading](DateFault why) {
        reading.fault = why;
        return reading;
    };
    const auto firstSlash = text.find('/');
    if (firstSlash == std::string_view::npos) return fault(DateFault::NoYear);
    const auto secondSlash = text.find('/', firstSlash + 1);
    if (secondSlash == std::string_view::npos) return fault(DateFault::NoYear);
    // Extra slashes before the year are skipped: "1/2//99" reads the same as "1/2/99".
    const auto yearStart = text.find_first_not_of('/', secondSlash + 1);
    // Nothing after the second slash: no year at all, which no two-digit rule turns into one.
    if (yearStart == std::string_view::npos) return fault(DateFault::NoYear);
    // A further slash ends the year and the rest is never looked at: "1/2/99/5" still gives 1999.
    const auto yearEnd = text.find('/', yearStart);

    const auto month = readPart(text.substr(0, firstSlash));
    const auto day = readPart(text.substr(firstSlash + 1, secondSlash - firstSlash - 1));
    auto year = readPart(text.substr(yearStart, yearEnd == std::string_view::npos ? text.npos : yearEnd - yearStart));
    if (!month || !day || !year) return fault(DateFault::NotDigits);

    // The test is on the value, not on the digits typed, so "0005" counts as a two-digit year too
    // and becomes 2005.
    if (*year < 100) *year = yearOfTwoDigits(static_cast<int>(*year));
    reading.year = static_cast<int>(*year);
    if (*year < 1900 || *year > 2100) return fault(DateFault::Year);
    // Must stay ahead of the table lookup below, since the month indexes an array of 13. An empty
    // month part was read as 0 and stops here.
    if (*month < 1 || *month > 12) return fault(DateFault::Month);
    const int length = monthLengthIn(static_cast<int>(*year), static_cast<int>(*month), monthDays[*month]);
    if (*day < 1 || *day > length) {
        reading.monthLength = length;
        return fault(DateFault::Day);
    }

    reading.date = CalendarDate{static_cast<int>(*month), static_cast<int>(*day), static_cast<std::int16_t>(*year)};
    return reading;
}

std::optional<CalendarDate> readDate(std::string_view text, const std::int16_t (&monthDays)[13]) {
    return readDateExplained(text, monthDays).date;
}

TypedDate readTypedDate(std::string_view typed) {
    TypedDate result;
    // The position (1, 1) is a filler: readTypedText uses only the length and the character set.
    const TypedText text = readTypedText(typed, dateTextUse(1, 1));
    result.textFault = text.fault;
    // The reading keeps its defaults here and for an empty text, so its fault says None though it
    // has no date. Look at textFault and empty first.
    if (text.fault != TypedTextFault::None) return result;
    result.empty = text.text.empty();
    if (!result.empty) result.reading = readDateExplained(text.text, kCommonYearMonthDays);
    return result;
}

EditOutcome runDateField(Console& console, int row, int startColumn, const std::int16_t (&monthDays)[13],
                         CalendarDate& date) {
    TextField field(dateTextUse(row, startColumn));
    return field.run(console, [&](Console& c, const std::string& text) {
        c.moveTo(row, startColumn);
        c.printBlanks(kBlankedColumns);
        if (text.empty()) return TextField::EnterVerdict::ClearAndRestart;
        auto read = readDate(text, monthDays);
        if (!read) return TextField::EnterVerdict::ClearAndRestart;
        date = *read;
        return TextField::EnterVerdict::Accept;
    });
}

EditOutcome runDateField(Console& console, int row, int startColumn, CalendarDate& date) {
    return runDateField(console, row, startColumn, kCommonYearMonthDays, date);
}

}  // namespace pennywardston
