/*
 * Takes four figures for a planned loan and shows its monthly payments for nearby rates and
 * lengths. The take functions run in screen order, write an accepted figure into the caller's
 * variable and redraw the row; the first abort ends the visit before a grid exists. newLoanGrid
 * then turns the figures into a RateGridSetup with five columns centred on the chosen length, and
 * the RateGrid built from it does the drawing, key handling and printing.
 */
#include "calculator/new_loan_table.h"

#include <utility>

#include "base/colours.h"
#include "base/mask_ladder.h"
#include "base/picture_format.h"
#include "calculator/calculator_form.h"
#include "calculator/shown_value.h"
#include "ui/amount_field.h"
#include "ui/form_row.h"
#include "ui/integer_field.h"

namespace pennywardston {

namespace {

constexpr ScreenPosition kHeading{1, 31};
constexpr int kHelpColumn = 40;

constexpr int kAmountRow = 5;
constexpr int kAmountTypingColumn = 24;
constexpr int kAmountTypingWidth = 12;
// One column right of the typing, so the twelve-place look ends in column 36, as the percent sign
// and the six-place length do.
constexpr int kAmountLookColumn = 25;
constexpr const char* kAmountWholeMask = "$$###,###";
constexpr const char* kAmountMask = "$$###,###.##";

constexpr int kRateRow = 6;

constexpr int kLengthRow = 7;
constexpr int kLengthColumn = 31;
constexpr const char* kLengthMask = "######";
constexpr int kLengthBlankWidth = 3;
constexpr int kLengthTypingWidth = 6;

// The column headers: the loan's length in years.
constexpr const char* kYearsMask = "###";
constexpr const char* kPrintedYearsMask = " ##";

// The grid's title on the screen and on paper.
constexpr int kGridTitleColumn = 34;
constexpr int kPrintedTitleBlanks = 36;
constexpr int kPrintedHeaderIndent = 22;

bool aboveZero(double typed) { return typed > 0.0; }

EditOutcome takeAmount(Console& console, double& amount) {
    const AmountFieldUse use = moneyField(kAmountRow, kAmountTypingColumn, kAmountWholeMask, kAmountMask, 100000.0, 0,
                                          AmountFieldUse::Width::Double);

    FormRow row(console, {kAmountRow, "AMOUNT OF LOAN", "ENTER THE INITIAL LOAN AMOUNT", kHelpColumn,
                          kAmountTypingColumn, kAmountTypingWidth});
    row.begin();
    AmountField field(use);
    if (field.run(console, aboveZero) == EditOutcome::Aborted) return EditOutcome::Aborted;
    // Stored before the row is accepted, because the look below reads the caller's variable.
    amount = field.value();
    const auto look = amountLook(kAmountRow, kAmountLookColumn, use.decimalMask);
    row.accepted([&](Console& screen) { look(screen, amount); });
    return EditOutcome::Accepted;
}

EditOutcome takeMainRate(Console& console, float& rate) {
    return takeRateRow(console,
                       {kRateRow, "INTEREST RATE", "ENTER THE MAIN INTEREST RATE", 10.0, AmountFieldUse::Point::OnlyFromOne},
                       rate);
}

EditOutcome takeLength(Console& console, std::int16_t& years) {
    IntegerFieldUse use;
    use.row = kLengthRow;
    use.column = kLengthColumn;
    use.mask = kLengthMask;
    use.blankWidth = kLengthBlankWidth;
    use.rule = IntegerFieldUse::DigitRule::BelowTen;

    FormRow row(console, {kLengthRow, "LOAN LENGTH (YEARS)", "HOW MANY YEARS IS THE LOAN", kHelpColumn,
                          kLengthColumn, kLengthTypingWidth});
    row.begin();
    IntegerField field(use);
    // A length of 0 would leave the main column without payments, and newLoanGrid would compute
    // its base payment over 0 months.
    if (field.run(console, [](std::int16_t typed) { return typed > 0; }) == EditOutcome::Aborted)
        return EditOutcome::Aborted;
    years = field.value();
    row.accepted([&](Console& screen) {
        screen.moveTo(kLengthRow, kLengthColumn);
        screen.print(PictureFormat::format(kLengthMask, years));
    });
    return EditOutcome::Accepted;
}

GridColumn lengthColumn(int years) {
    GridColumn column;
    // For a loan of 2 years the leftmost column stands for 2 - 2 * 1 = 0 years; such a column
    // keeps months at 0 and must not reach the payment formula.
    column.hasPayments = years > 0;
    if (!column.hasPayments) {
        column.screenHeader = "NONE";
        column.printedHeader = "NONE        ";
        return column;
    }
    const auto shown = static_cast<std::int16_t>(years);
    column.months = static_cast<Extended>(12 * years);
    column.screenHeader = PictureFormat::format(kYearsMask, shown);
    column.printedHeader = PictureFormat::format(kPrintedYearsMask, shown);
    // Three places and nine blanks make 12, the same width as the NONE text with its trailing
    // blanks, so the next header starts in the same place either way.
    column.printedHeaderBlanks = 9;
    return column;
}

}  // namespace

std::string wholeDollars(double amount) {
    // The mask is picked on the amount as it shows in whole dollars, not as stored, so that an
    // amount just under 10000 that shows as 10000 gets the five-place mask.
    static const MaskLadder ladder({10000.0, 100000.0}, {"$####", "$#####", "$######"}, MaskLadder::Test::Below);
    return PictureFormat::format(ladder.pick(shownValue(amount, 0)), amount);
}

RateGrid newLoanGrid(double amount, float rate, std::int16_t years, float increment) {
    RateGridSetup setup;
    setup.amount = amount;
    setup.mainRate = rate;
    setup.increment = increment;
    // The payment at the main rate and length, which difference mode subtracts from the others.
    setup.basePayment = levelPayment(rate, static_cast<Extended>(12 * years), amount);
    const int step = lengthStep(years);
    // Column 2 gets years itself: 30 years with a step of 5 gives 20, 25, 30, 35 and 40.
    for (int k = 0; k < 5; ++k) setup.columns[static_cast<std::size_t>(k)] = lengthColumn(years + (k - 2) * step);
    const std::string title = "LOAN: " + wholeDollars(amount);
    setup.titleColumn = kGridTitleColumn;
    setup.title = title;
    setup.printedTitle = {{kPrintedTitleBlanks, title}};
    setup.printedHeaderIndent = kPrintedHeaderIndent;
    return RateGrid(std::move(setup));
}

void runNewLoanTable(Console& console) {
    console.clearScreen();
    console.setColour(colour::kBrightWhite);
    console.moveTo(kHeading);
    console.printLine("NEW LOAN PAYMENTS");
    drawCalculatorBox(console);
    console.setColour(colour::kGrey);
    // The labels go up together before the first field, since takeRateIncrement expects its label
    // to be in place already.
    for (auto [row, label] : {std::pair{kAmountRow, "AMOUNT OF LOAN"}, std::pair{kRateRow, "INTEREST RATE"},
                              std::pair{kLengthRow, "LOAN LENGTH (YEARS)"},
                              std::pair{kRateIncrementRow, "RATE INCREMENT"}}) {
        console.moveTo(row, kCalculatorLabelColumn);
        console.printLine(label);
    }

    double amount = 0.0;
    float rate = 0.0f;
    std::int16_t years = 0;
    float increment = 0.0f;
    if (takeAmount(console, amount) == EditOutcome::Aborted) return;
    if (takeMainRate(console, rate) == EditOutcome::Aborted) return;
    if (takeLength(console, years) == EditOutcome::Aborted) return;
    if (takeRateIncrement(console, increment) == EditOutcome::Aborted) return;
    newLoanGrid(amount, rate, years, increment).run(console);
}

}  // namespace pennywardston
