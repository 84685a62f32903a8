#include "calculator/calculator_form.h"

#include <string>

#include "console/amount_field.h"
#include "console/box_drawing.h"
#include "console/form_row.h"

namespace pennywardston {

namespace {

constexpr int kBoxTop = 4;
constexpr int kBoxBottom = 9;
constexpr int kPercentColumn = 36;
constexpr int kIncrementRow = 8;
constexpr int kRateColumn = 25;

}  // namespace

void drawCalculatorBox(Console& console) {
    console.setColour(15);
    console.moveTo(kBoxTop, 1);
    console.printLine(boxTop({21, 14}));
    for (int row = kBoxTop + 1; row < kBoxBottom; ++row) console.printLine(boxMiddle({21, 14}));
    console.printLine(boxBottom({21, 14}));
}

void printPercentSign(Console& console, int row) {
    console.setColour(15);
    console.moveTo(row, kPercentColumn);
    console.print("%");
}

EditOutcome takeRateIncrement(Console& console, float& increment) {
    const AmountFieldUse use{.width = AmountFieldUse::Width::Single,
                             .row = kIncrementRow,
                             .typingColumn = kRateColumn,
                             .wholeMask = "######",
                             .decimalMask = "######.###",
                             .decimals = 3,
                             .cap = 0.0,
                             .point = AmountFieldUse::Point::Always}; // one whole digit

    FormRow row(console, {kIncrementRow, "RATE INCREMENT", "INTEREST RATE STEP", 40, kRateColumn, 10});
    row.begin();
    printPercentSign(console, kIncrementRow);
    AmountField field(use);
    if (field.run(console, [](double typed) { return typed > 0.0; }) == EditOutcome::Aborted)
        return EditOutcome::Aborted;
    increment = field.singleValue();
    const auto look = amountLook(kIncrementRow, kRateColumn, use.decimalMask, " %", AmountFieldUse::Width::Single);
    row.accepted([&](Console& screen) { look(screen, field.value()); });
    return EditOutcome::Accepted;
}

}  // namespace pennywardston
