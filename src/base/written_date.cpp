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

}  // namespace

std::optional<CalendarDate> readWrittenDate(std::string_view text) {
    if (const std::vector<std::string_view> iso = split(text, '-'); iso.size() == 3)
        return realDate(digits(iso[0], 4, 4), digits(iso[1], 2, 2), digits(iso[2], 2, 2));
    if (const std::vector<std::string_view> american = split(text, '/'); american.size() == 3)
        return realDate(digits(american[2], 4, 4), digits(american[0], 1, 2), digits(american[1], 1, 2));
    return std::nullopt;
}

std::string isoDate(int year, int month, int day) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

}  // namespace pennywardston
