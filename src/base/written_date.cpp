#include "base/written_date.h"

#include <cstdio>
#include <vector>

namespace pennywardston {

namespace {


// The digits of `text` as a number, when it is `least` to `most` of them and nothing else.
std::optional<int> digits(std::string_view text, std::size_t least, std::size_t most) {
    if (text.size() < least || text.size() > most) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

std::optional<CalendarDate> realDate(std::optional<int> year, std::optional<int> month, std::optional<int> day) {
    if (!year || !month || !day) return std::nullopt;
    if (!isRealDate(*year, *month, *day)) return std::nullopt;
    return CalendarDate{*month, *day, static_cast<std::int16_t>(*year)};
}

// The year of an American date: four digits, or two as the date fields take them.
std::optional<int> americanYear(std::string_view text) {
    if (text.size() == 2) {
        const std::optional<int> year = digits(text, 2, 2);
        if (!year) return std::nullopt;
        return yearOfTwoDigits(*year);
    }
    return digits(text, 4, 4);
}

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// 1 to 12 for a month's name in English, in full or its first three letters, in any case.
std::optional<int> monthNamed(std::string_view name) {
    static constexpr std::string_view kMonths[] = {"january", "february", "march",     "april",   "may",      "june",
                                                   "july",    "august",   "september", "october", "november", "december"};
    if (name.size() < 3) return std::nullopt;
    for (int month = 1; month <= kDecember; ++month) {
        const std::string_view full = kMonths[month - 1];
        if (name.size() != 3 && name.size() != full.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) same = lowerCase(name[i]) == full[i];
        if (same) return month;
    }
    return std::nullopt;
}

// "Apr 15, 2019", "April 15, 2019", "Apr 15 2019": the month's name, one blank, the day in one
// or two digits, a comma or not, one blank, four digits of year.
std::optional<CalendarDate> writtenOut(std::string_view text) {
    const std::vector<std::string_view> words = split(text, ' ');
    if (words.size() != 3) return std::nullopt;
    std::string_view day = words[1];
    if (day.ends_with(',')) day.remove_suffix(1);
    return realDate(digits(words[2], 4, 4), monthNamed(words[0]), digits(day, 1, 2));
}

}  // namespace

std::optional<CalendarDate> readWrittenDate(std::string_view text) {
    if (const std::vector<std::string_view> iso = split(text, '-'); iso.size() == 3)
        return realDate(digits(iso[0], 4, 4), digits(iso[1], 2, 2), digits(iso[2], 2, 2));
    if (const std::vector<std::string_view> american = split(text, '/'); american.size() == 3)
        return realDate(americanYear(american[2]), digits(american[0], 1, 2), digits(american[1], 1, 2));
    return writtenOut(text);
}

std::string isoDate(int year, int month, int day) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

}  // namespace pennywardston
