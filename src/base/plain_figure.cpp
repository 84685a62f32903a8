/*
 * Formats a value under its mask and, when the result carries a "%", formats it again under a mask
 * wide enough for its digits, then trims the padding. The three overloads share one template, so
 * each type keeps the rounding PictureFormat gives it.
 */
#include "base/plain_figure.h"

#include <cmath>

#include "base/picture_format.h"

namespace pennywardston {

namespace {

// Enough digit positions for the widest finite double (309 integer digits).
constexpr std::size_t kWidePositions = 320;

template <typename Value>
std::string plainFigureOf(std::string_view mask, Value value) {
    std::string text = PictureFormat::format(mask, value);
    // Non-finite values are left out because their "%" appears at any width.
    if (text.find('%') != std::string::npos && std::isfinite(static_cast<double>(value))) {
        // The same mask with room for every digit: the figure the "%" form shows, in full.
        std::string wide(kWidePositions, '#');
        // The added positions go in front, so the mask's decimals still decide the rounding:
        // 123456 under "###.##" is first "%123456.00", then "123456.00" after blanks.
        wide += mask;
        text = PictureFormat::format(wide, value);
    }
    return trimmedBlanks(text);
}

}  // namespace

std::string plainFigure(std::string_view mask, std::int16_t value) { return plainFigureOf(mask, value); }
std::string plainFigure(std::string_view mask, float value) { return plainFigureOf(mask, value); }
std::string plainFigure(std::string_view mask, double value) { return plainFigureOf(mask, value); }

std::string trimmedBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string groupedThousands(std::string_view digits) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For "1234567" the commas go in at i = 1 and i = 4, with 6 and 3 digits left.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace pennywardston
