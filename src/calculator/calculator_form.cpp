#include "calculator/calculator_form.h"

#include <string>

#include "console/amount_field.h"
#include "console/form_row.h"

namespace pennywardston {

namespace {

constexpr int kBoxTop = 4;
constexpr int kBoxBottom = 9;
constexpr int kPercentColumn = 36;
constexpr int kIncrementRow = 8;
constexpr int kRateColumn = 25;

std::string boxLine(char left, char middle, char right, char fill) {
    std::string line(1, left);
    line += std::string(21, fill);
    line += middle;
    line += std::string(14, fill);
    line += right;
    return line;
}

}  // namespace

void drawCalculatorBox(Console& console) {
    console.setColour(15);
    console.moveTo(kBoxTop, 1);
    console.printLine(boxLine('\xDA', '\xC2', '\xBF', '\xC4'));
    for (int row = kBoxTop + 1; row < kBoxBottom; ++row) console.printLine(boxLine('\xB3', '\xB3', '\xB3', ' '));
    console.printLine(boxLine('\xC0', '\xC1', '\xD9', '\xC4'));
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
