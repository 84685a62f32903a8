#include "base/plain_figure.h"

#include <cmath>

#include "base/picture_format.h"

namespace pennywardston {

namespace {

// Enough digit positions for the widest finite double (309 integer digits).
constexpr std::size_t kWidePositions = 320;

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

template <typename Value>
std::string plainFigureOf(std::string_view mask, Value value) {
    std::string text = PictureFormat::format(mask, value);
    if (text.find('%') != std::string::npos && std::isfinite(static_cast<double>(value))) {
        // The same mask with room for every digit: the figure the "%" form shows, in full.
        std::string wide(kWidePositions, '#');
        wide += mask;
        text = PictureFormat::format(wide, value);
    }
    return trimmed(text);
}

}  // namespace

std::string plainFigure(std::string_view mask, std::int16_t value) { return plainFigureOf(mask, value); }
std::string plainFigure(std::string_view mask, float value) { return plainFigureOf(mask, value); }
std::string plainFigure(std::string_view mask, double value) { return plainFigureOf(mask, value); }

}  // namespace pennywardston
