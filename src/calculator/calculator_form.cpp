/*
 * Draws the bordered box that the calculator's entry screens fill in and runs a rate row inside
 * it. For a rate, the row is begun, the percent sign drawn, and the field then takes the typing;
 * an accepted figure is stored for the caller and redrawn in its final look. An abort returns
 * before the store, so the caller's variable keeps its value.
 */
#include "calculator/calculator_form.h"

#include <string>

#include "base/colours.h"
#include "ui/amount_field.h"
#include "ui/box_drawing.h"
#include "ui/form_row.h"

namespace pennywardston {

namespace {

// The box, rows 4 to 9 from column 1: labels in the left cell, values in the right one.
constexpr int kBoxTop = 4;
constexpr int kBoxBottom = 9;
constexpr int kBoxColumn = 1;
constexpr int kLabelCellWidth = 21;
constexpr int kValueCellWidth = 14;

constexpr int kRateColumn = 25;
constexpr const char* kRateWholeMask = "######";
constexpr const char* kRateMask = "######.###";
constexpr int kRateTypingWidth = 10;
// The mask's ten places fill columns 25 to 34, so the look's " %" puts its blank at 35 and its
// sign here.
constexpr int kPercentColumn = 36;
constexpr int kHelpColumn = 40;

}  // namespace

void drawCalculatorBox(Console& console) {
    console.setColour(colour::kBrightWhite);
    console.moveTo(kBoxTop, kBoxColumn);
    console.printLine(boxTop({kLabelCellWidth, kValueCellWidth}));
    // Covers rows 5 to 8; the cursor is placed just once, so the lines rely on printLine moving to
    // column 1 of the next row.
    for (int row = kBoxTop + 1; row < kBoxBottom; ++row)
        console.printLine(boxMiddle({kLabelCellWidth, kValueCellWidth}));
    console.printLine(boxBottom({kLabelCellWidth, kValueCellWidth}));
}

void printPercentSign(Console& console, int row) {
    console.setColour(colour::kBrightWhite);
    console.moveTo(row, kPercentColumn);
    console.print("%");
}

EditOutcome takeRateRow(Console& console, const RateRow& rateRow, float& rate) {
    const AmountFieldUse use = rateField(rateRow.row, kRateColumn, kRateWholeMask, kRateMask, rateRow.cap, rateRow.point);

    FormRow row(console, {rateRow.row, rateRow.label, rateRow.helpText, kHelpColumn, kRateColumn, kRateTypingWidth});
    row.begin();
    printPercentSign(console, rateRow.row);
    AmountField field(use);
    // Zero must be refused: gridRows divides by the increment taken here.
    if (field.run(console, [](double typed) { return typed > 0.0; }) == EditOutcome::Aborted)
        return EditOutcome::Aborted;
    rate = field.singleValue();
    const auto look = amountLook(rateRow.row, kRateColumn, use.decimalMask, " %", AmountFieldUse::Width::Single);
    row.accepted([&](Console& screen) { look(screen, field.value()); });
    return EditOutcome::Accepted;
}

EditOutcome takeRateIncrement(Console& console, float& increment) {
    // Cap 0: one whole digit.
    return takeRateRow(console, {kRateIncrementRow, "RATE INCREMENT", "INTEREST RATE STEP", 0.0, AmountFieldUse::Point::Always},
                       increment);
}

}  // namespace pennywardston
