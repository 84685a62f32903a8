// What the calculator's two entry screens share: the box the values stand in (rows 4 to 9,
// columns 1 to 38) and the rate increment row (row 8), taken by the FormRow protocol.
#pragma once

#include <string>

#include "console/console.h"
#include "ui/amount_field.h"
#include "ui/edit_outcome.h"

namespace pennywardston {

// Every label stands at column 2 of its row; the rate increment is taken on row 8.
constexpr int kCalculatorLabelColumn = 2;
constexpr int kRateIncrementRow = 8;

// Draws the box in colour 15, leaving colour 15 in force.
void drawCalculatorBox(Console& console);

// The "%" that a rate row's accepted look " %" lands on, in colour 15, before the field starts.
void printPercentSign(Console& console, int row);

// A rate row of the calculator's forms: typed at column 25 under "######" / "######.###" with
// three decimals, help text at column 40, the "%" at column 36, accepted only above 0.
struct RateRow {
    int row;
    std::string label;
    std::string helpText;
    double cap;
    AmountFieldUse::Point point;
};

EditOutcome takeRateRow(Console& console, const RateRow& rateRow, float& rate);

// Takes the rate increment (one whole digit, three decimals, above 0) on row 8. Its label must
// already stand at column 2 of the row.
EditOutcome takeRateIncrement(Console& console, float& increment);

}  // namespace pennywardston
