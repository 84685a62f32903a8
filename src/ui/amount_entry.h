// AmountEntry: the value an amount field's keys make, without a screen: the one arithmetic of
// every amount typed into the program, for the field on the screen and for a figure read from a
// file that must come out exactly as if it had been typed (an import).
//
// Entry states WholePart, PointTyped, OneDecimal, TwoDecimals, ThreeDecimals; the value starts
// at 0 in WholePart. A digit's value and the divisors 10, 100, 1000 are applied in double
// precision and the result is stored in the field's width (single or double) after every key.
// Nothing is rounded to cents. Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pennywardston {

struct AmountFieldUse {
    enum class Width { Single, Double };
    enum class Point { Always, OnlyFromOne };

    Width width = Width::Single;
    int row = 1;
    int typingColumn = 1;
    std::string wholeMask;    // e.g. "$$###,###"
    std::string decimalMask;  // e.g. "$$###,###.##"
    int decimals = 2;         // 2 or 3
    // A digit is shifted into the whole part only while the value is below the cap. A cap of 0
    // means one digit only: a digit is taken only while the value is 0 (the rate increment).
    double cap = 10000.0;
    Point point = Point::Always;
    // Columns blanked from the typing column before each key and, when there is an accepted
    // look, before it is drawn: the decimal mask's width, or 13 on the change screens. 0 means
    // the decimal mask's width.
    int blankWidth = 0;
};

class AmountEntry {
public:
    explicit AmountEntry(AmountFieldUse use) : use_(std::move(use)) {}

    // Takes one key: a digit, the point, or Backspace; any other key changes nothing. False for a
    // key the field does not take: any but those three, a digit at the cap or past the decimals,
    // a point the field refuses or a second one.
    bool key(int code);
    // The value so far, in the field's width (a single widened exactly to double).
    double value() const { return value_; }
    // True until the point is typed: the whole mask shows the value.
    bool wholePart() const { return state_ == State::WholePart; }

private:
    enum class State { WholePart, PointTyped, OneDecimal, TwoDecimals, ThreeDecimals };
    double store(double value) const;

    AmountFieldUse use_;
    double value_ = 0.0;
    State state_ = State::WholePart;
};

// Why the characters of a figure are not what a field would take, typed one by one: the first
// character it would ignore.
enum class TypedAmountFault {
    None,
    Nothing,        // nothing typed
    NotAFigure,     // a character that is not a digit or a point
    SecondPoint,    // a point after the point
    PointBelowOne,  // a point the field takes only once the value is at least 1
    WholeDigits,    // a whole digit past the cap
    Decimals,       // a digit past the field's decimals
};

struct TypedAmount {
    std::optional<double> value;  // set when fault is None
    TypedAmountFault fault = TypedAmountFault::None;
};

// The value the characters `typed` give when typed one by one into a field of `use`, or the
// first of them the field would not take as typed (and why).
TypedAmount readTypedAmount(std::string_view typed, const AmountFieldUse& use);

// The value readTypedAmount gives; none for nothing typed or a character not taken.
std::optional<double> typedValue(std::string_view typed, const AmountFieldUse& use);

// The largest figure a field of `use` takes, as it would be typed: "99999.99" for five whole
// digits and two decimals.
std::string largestTypedFigure(const AmountFieldUse& use);

}  // namespace pennywardston
