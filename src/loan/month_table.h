// MonthTable: month names "JANUARY" to "DECEMBER" and days per month (February 28), indexed 1
// to 12. Screens that handle dates add the leap day through the calendar (base/calendar.h).
#pragma once

#include <cstdint>
#include <string>

namespace pennywardston {

class MonthTable {
public:
    MonthTable();
    // `month` 1 to 12; any other month gives "???" and 31 days, so a damaged file never reads
    // outside the table.
    const std::string& name(int month) const;
    std::string abbreviation(int month) const { return name(month).substr(0, 3); }
    std::int16_t days(int month) const;
    // The names themselves, indexed 1 to 12 (index 0 unused), for the month field.
    const std::string (&names() const)[13] { return names_; }

private:
    std::string names_[13];
};

}  // namespace pennywardston
