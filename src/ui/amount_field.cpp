#include "ui/amount_field.h"

#include <cmath>
#include <utility>

#include "base/colours.h"
#include "base/picture_format.h"
#include "ui/field_key.h"

namespace pennywardston {

namespace {
// A single value such as 12.7 is stored a hair below its decimals, so a bare floor of ten times it
// would drop the digit before the one Backspace removes too. The dropped digit adds at most 0.9;
// half a step keeps it from reaching the next whole number and covers the storage error.
constexpr double kDroppedDigitSlack = 0.05;
}  // namespace

AmountFieldUse moneyField(int row, int typingColumn, std::string wholeMask, std::string decimalMask, double cap,
                          int blankWidth, AmountFieldUse::Width width) {
    return AmountFieldUse{.width = width,
                          .row = row,
                          .typingColumn = typingColumn,
                          .wholeMask = std::move(wholeMask),
                          .decimalMask = std::move(decimalMask),
                          .decimals = 2,
                          .cap = cap,
                          .point = AmountFieldUse::Point::Always,
                          .blankWidth = blankWidth};
}

AmountFieldUse rateField(int row, int typingColumn, std::string wholeMask, std::string decimalMask, double cap,
                         AmountFieldUse::Point point, int blankWidth) {
    AmountFieldUse use = moneyField(row, typingColumn, std::move(wholeMask), std::move(decimalMask), cap, blankWidth);
    use.decimals = 3;
    use.point = point;
    return use;
}

AmountField::AmountField(AmountFieldUse use) : use_(std::move(use)) {}

EditOutcome AmountField::run(Console& console, const Acceptance& accept, const AcceptedLook& look) {
    // Every run starts afresh: a screen that asks again never sees the previous value.
    value_ = 0.0;
    state_ = State::WholePart;
    for (;;) {
        draw(console);
        int code = readFieldKey(console);
        if (code == pc_key::kEscape) return EditOutcome::Aborted;
        if (code == pc_key::kEnter) {
            if (accept && !accept(value_)) continue;
            if (look) {
                console.moveTo(use_.row, use_.typingColumn);
                console.printBlanks(blankWidth());
                look(console, value_);
            }
            return EditOutcome::Accepted;
        }
        applyKey(code);
    }
}

int AmountField::blankWidth() const {
    return use_.blankWidth > 0 ? use_.blankWidth : static_cast<int>(use_.decimalMask.size());
}

void AmountField::draw(Console& console) const {
    console.moveTo(use_.row, use_.typingColumn);
    console.printBlanks(blankWidth());
    console.moveTo(use_.row, use_.typingColumn);
    const std::string& mask = state_ == State::WholePart ? use_.wholeMask : use_.decimalMask;
    if (use_.width == AmountFieldUse::Width::Single) {
        console.print(PictureFormat::format(mask, static_cast<float>(value_)));
    } else {
        console.print(PictureFormat::format(mask, value_));
    }
}

double AmountField::store(double value) const {
    return use_.width == AmountFieldUse::Width::Single ? static_cast<double>(static_cast<float>(value)) : value;
}

void AmountField::applyKey(int code) {
    const bool digit = isDigitCode(code);
    const double d = digit ? static_cast<double>(code - '0') : 0.0;
    switch (state_) {
        case State::WholePart:
            if (code == pc_key::kBackspace) {
                // The 0.002 keeps a whole value that is a hair below its true tenth from losing
                // one more digit.
                value_ = store(std::floor(value_ / 10.0 + 0.002));
            } else if (code == '.') {
                if (use_.point == AmountFieldUse::Point::Always || value_ >= 1.0) state_ = State::PointTyped;
            } else if (digit) {
                const bool room = use_.cap == 0.0 ? value_ == 0.0 : value_ < use_.cap;
                if (room) value_ = store(value_ * 10.0 + d);
            }
            break;
        case State::PointTyped:
            if (code == pc_key::kBackspace) {
                state_ = State::WholePart;
            } else if (digit) {
                value_ = store(value_ + d / 10.0);
                state_ = State::OneDecimal;
            }
            break;
        case State::OneDecimal:
            if (code == pc_key::kBackspace) {
                value_ = store(std::floor(value_));
                state_ = State::PointTyped;
            } else if (digit) {
                value_ = store(value_ + d / 100.0);
                state_ = State::TwoDecimals;
            }
            break;
        case State::TwoDecimals:
            if (code == pc_key::kBackspace) {
                value_ = store(std::floor(value_ * 10.0 + kDroppedDigitSlack) / 10.0);
                state_ = State::OneDecimal;
            } else if (digit && use_.decimals >= 3) {
                value_ = store(value_ + d / 1000.0);
                state_ = State::ThreeDecimals;
            }
            break;
        case State::ThreeDecimals:
            if (code == pc_key::kBackspace) {
                value_ = store(std::floor(value_ * 100.0 + kDroppedDigitSlack) / 100.0);
                state_ = State::TwoDecimals;
            }
            break;
    }
}

AmountField::AcceptedLook amountLook(int row, int column, std::string mask, std::string suffix,
                                     AmountFieldUse::Width width) {
    return [row, column, mask = std::move(mask), suffix = std::move(suffix), width](Console& console,
                                                                                     double value) {
        console.setColour(colour::kGrey);
        console.moveTo(row, column);
        if (width == AmountFieldUse::Width::Single) {
            console.print(PictureFormat::format(mask, static_cast<float>(value)));
        } else {
            console.print(PictureFormat::format(mask, value));
        }
        console.print(suffix);
    };
}

}  // namespace pennywardston
