// AmountField: a number typed digit by digit, with an optional point and 2 or 3 decimals,
// redrawn under a picture mask after every key (the whole mask until the point is typed, then the
// decimal mask). One mechanism; each screen configures it with an AmountFieldUse. Its value is
// an AmountEntry's (ui/amount_entry.h), afresh on every run. Draws in the colour in force; never
// writes files.
#pragma once

#include <functional>
#include <string>

#include "console/console.h"
#include "ui/amount_entry.h"
#include "ui/edit_outcome.h"

namespace pennywardston {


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
    double value() const { return entry_.value(); }
    float singleValue() const { return static_cast<float>(entry_.value()); }

private:
    int blankWidth() const;
    void draw(Console& console) const;

    AmountFieldUse use_;
    AmountEntry entry_{use_};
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
