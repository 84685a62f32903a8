// AmountField: a number typed digit by digit, with an optional point and 2 or 3 decimals,
// redrawn under a picture mask after every key (the whole mask until the point is typed, then the
// decimal mask). One mechanism; each screen configures it with an AmountFieldUse.
//
// Entry states WholePart, PointTyped, OneDecimal, TwoDecimals, ThreeDecimals; the value starts
// at 0 in WholePart on every run. A digit's value and the divisors 10, 100, 1000 are applied in
// double precision and the result is stored in the field's width (single or double). Nothing is
// rounded to cents. Draws in the colour in force; never writes files.
#pragma once

#include <functional>
#include <string>

#include "console/console.h"
#include "ui/edit_outcome.h"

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

class AmountField {
public:
    // The owner's acceptance test on the value (in the field's width, widened to double).
    using Acceptance = std::function<bool(double value)>;
    // Drawn on acceptance, after the field's area is blanked; null: nothing is blanked or drawn,
    // the value stays as typed.
    using AcceptedLook = std::function<void(Console& console, double value)>;

    explicit AmountField(AmountFieldUse use);

    EditOutcome run(Console& console, const Acceptance& accept, const AcceptedLook& look = {});

    // The value as typed, in the field's width (a single widened exactly to double).
    double value() const { return value_; }
    float singleValue() const { return static_cast<float>(value_); }

private:
    enum class State { WholePart, PointTyped, OneDecimal, TwoDecimals, ThreeDecimals };

    int blankWidth() const;
    void draw(Console& console) const;
    void applyKey(int code);
    double store(double value) const;

    AmountFieldUse use_;
    double value_ = 0.0;
    State state_ = State::WholePart;
};

// The two uses every screen makes of the field. A money field: two decimals, the point taken at
// any time, single precision unless the screen keeps the figure as a double (a balance). A rate
// field: three decimals.
AmountFieldUse moneyField(int row, int typingColumn, std::string wholeMask, std::string decimalMask, double cap,
                          int blankWidth = 0, AmountFieldUse::Width width = AmountFieldUse::Width::Single);
AmountFieldUse rateField(int row, int typingColumn, std::string wholeMask, std::string decimalMask, double cap,
                         AmountFieldUse::Point point, int blankWidth = 0);

// A look that prints the value under `mask` at `column` of the field's row, in colour 7, then
// `suffix`. A Single field's look formats the value as the single it is.
AmountField::AcceptedLook amountLook(int row, int column, std::string mask, std::string suffix = {},
                                     AmountFieldUse::Width width = AmountFieldUse::Width::Double);

}  // namespace pennywardston
