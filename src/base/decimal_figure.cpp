/*
 * Holds a figure as one signed 64-bit count of millionths, turning digits into that count and the
 * count back into text. The shape and the width of the text are checked before any arithmetic, so
 * the loops that build the number see digits only. Comparing and showing then work on the integer,
 * without floating point.
 */
#include "base/decimal_figure.h"

namespace pennywardston {

namespace {

constexpr std::size_t kMostWholeDigits = 12;
constexpr std::size_t kDecimals = 6;
constexpr std::int64_t kOne = 1'000'000;  // millionths in one
constexpr std::int64_t kHalfACent = 5'000;
constexpr std::size_t kShownDecimals = 2;

bool allDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::optional<DecimalFigure> DecimalFigure::read(std::string_view digits) {
    const bool negative = digits.starts_with('-');
    if (negative) digits.remove_prefix(1);
    const std::size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    if (!allDigits(whole) || !allDigits(decimals) || (whole.empty() && decimals.empty())) return std::nullopt;
    // The largest figure let through is just under 10^18 millionths, so the loops below stay
    // within 64 bits.
    if (whole.size() > kMostWholeDigits || decimals.size() > kDecimals) return std::nullopt;

    std::int64_t millionths = 0;
    for (char c : whole) millionths = millionths * 10 + (c - '0');
    millionths *= kOne;
    std::int64_t place = kOne;
    for (char c : decimals) {
        // The first decimal is worth 100'000 millionths and the sixth 1, so ".405" adds 400'000, 0
        // and 5'000.
        place /= 10;
        millionths += (c - '0') * place;
    }
    return DecimalFigure(negative ? -millionths : millionths);
}

bool DecimalFigure::beyondHalfACent() const { return millionths_ > kHalfACent || millionths_ < -kHalfACent; }

std::string DecimalFigure::shown() const {
    const std::int64_t magnitude = millionths_ < 0 ? -millionths_ : millionths_;
    std::string decimals = std::to_string(magnitude % kOne);
    // The remainder has lost its leading zeros: 10'000 becomes "010000" here, which the loop below
    // cuts to "01".
    decimals.insert(0, kDecimals - decimals.size(), '0');
    while (decimals.size() > kShownDecimals && decimals.back() == '0') decimals.pop_back();
    return (millionths_ < 0 ? "-" : "") + std::to_string(magnitude / kOne) + "." + decimals;
}

}  // namespace pennywardston
