#include "ui/amount_entry.h"

#include <cmath>

#include "base/pc_keys.h"
#include "ui/field_key.h"

namespace pennywardston {

namespace {
// A single value such as 12.7 is stored a hair below its decimals, so a bare floor of ten times it
// would drop the digit before the one Backspace removes too. The dropped digit adds at most 0.9;
// half a step keeps it from reaching the next whole number and covers the storage error.
constexpr double kDroppedDigitSlack = 0.05;
}  // namespace

double AmountEntry::store(double value) const {
    return use_.width == AmountFieldUse::Width::Single ? static_cast<double>(static_cast<float>(value)) : value;
}

bool AmountEntry::key(int code) {
    const bool digit = isDigitCode(code);
    const double d = digit ? static_cast<double>(code - '0') : 0.0;
    switch (state_) {
        case State::WholePart:
            if (code == pc_key::kBackspace) {
                // The 0.002 keeps a whole value that is a hair below its true tenth from losing
                // one more digit.
                value_ = store(std::floor(value_ / 10.0 + 0.002));
                return true;
            }
            if (code == '.') {
                if (use_.point != AmountFieldUse::Point::Always && value_ < 1.0) return false;
                state_ = State::PointTyped;
                return true;
            }
            if (digit) {
                const bool room = use_.cap == 0.0 ? value_ == 0.0 : value_ < use_.cap;
                if (!room) return false;
                value_ = store(value_ * 10.0 + d);
                return true;
            }
            return false;
        case State::PointTyped:
            if (code == pc_key::kBackspace) {
                state_ = State::WholePart;
                return true;
            }
            if (!digit) return false;
            value_ = store(value_ + d / 10.0);
            state_ = State::OneDecimal;
            return true;
        case State::OneDecimal:
            if (code == pc_key::kBackspace) {
                value_ = store(std::floor(value_));
                state_ = State::PointTyped;
                return true;
            }
            if (!digit) return false;
            value_ = store(value_ + d / 100.0);
            state_ = State::TwoDecimals;
            return true;
        case State::TwoDecimals:
            if (code == pc_key::kBackspace) {
                value_ = store(std::floor(value_ * 10.0 + kDroppedDigitSlack) / 10.0);
                state_ = State::OneDecimal;
                return true;
            }
            if (!digit || use_.decimals < 3) return false;
            value_ = store(value_ + d / 1000.0);
            state_ = State::ThreeDecimals;
            return true;
        case State::ThreeDecimals:
            if (code != pc_key::kBackspace) return false;
            value_ = store(std::floor(value_ * 100.0 + kDroppedDigitSlack) / 100.0);
            state_ = State::TwoDecimals;
            return true;
    }
    return false;
}

TypedAmount readTypedAmount(std::string_view typed, const AmountFieldUse& use) {
    if (typed.empty()) return {std::nullopt, TypedAmountFault::Nothing};
    AmountEntry entry(use);
    for (char c : typed) {
        // Only digits and the point are typed figures; the field's own rules take or refuse them.
        const bool point = c == '.';
        if (!point && !isDigitCode(c)) return {std::nullopt, TypedAmountFault::NotAFigure};
        if (entry.key(static_cast<unsigned char>(c))) continue;
        // What the field refused follows from where the typing stood: before the point or after it.
        if (point) return {std::nullopt, entry.wholePart() ? TypedAmountFault::PointBelowOne : TypedAmountFault::SecondPoint};
        return {std::nullopt, entry.wholePart() ? TypedAmountFault::WholeDigits : TypedAmountFault::Decimals};
    }
    return {entry.value(), TypedAmountFault::None};
}

std::optional<double> typedValue(std::string_view typed, const AmountFieldUse& use) {
    return readTypedAmount(typed, use).value;
}

std::string largestTypedFigure(const AmountFieldUse& use) {
    std::string whole;
    while (typedValue(whole + "9", use)) whole += '9';
    return whole + "." + std::string(static_cast<std::size_t>(use.decimals), '9');
}

}  // namespace pennywardston
