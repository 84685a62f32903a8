#include "payments/change_interest_rate.h"

#include "console/amount_field.h"
#include "console/picture_format.h"
#include "payments/change_bounds.h"

namespace pennywardston {

namespace {

constexpr int kColumn = 38;

void printAt(Console& console, int row, std::string_view text) {
    console.moveTo(row, kColumn);
    console.print(text);
}

// Rates of ten and more need the two-digit mask; below, the digit sits right after the text.
bool twoDigitRate(float rate) { return rate > 9.999f; }

}  // namespace

void changeInterestRate(LoanContext& context) {
    Console& console = context.console;
    const LoanState& state = context.state;
    console.setColour(7);
    printAt(console, 15,
            "CURRENT INTEREST RATE IS " +
                PictureFormat::format(twoDigitRate(state.rate) ? "##.###" : "#.###", state.rate) + "%.");
    float bound = rateBound(state.minimumPayment, state.escrow, state.balance);
    printAt(console, 16,
            "RATE CAN'T BE INCREASED ABOVE " + PictureFormat::format(twoDigitRate(bound) ? "##.###" : "#.##", bound) +
                "%");
    printAt(console, 17, "WITHOUT FIRST CHANGING THE MINIMUM");
    printAt(console, 18, "PAYMENT.");
    printAt(console, 20, "INTEREST RATE:");

    const AmountFieldUse use{.width = AmountFieldUse::Width::Single,
                             .row = 20,
                             .typingColumn = 57,
                             .wholeMask = "##",
                             .decimalMask = "##.###",
                             .decimals = 3,
                             .cap = 10.0,
                             .point = AmountFieldUse::Point::Always,
                             .blankWidth = 13};
    AmountField field(use);
    auto atMostBound = [bound](double value) { return value <= static_cast<double>(bound); };
    if (field.run(console, atMostBound) == EditOutcome::Aborted) return;

    LoanRecord record = context.file.read(state.stateRecord);
    record.rate = field.singleValue();
    context.file.write(state.stateRecord, record);
    context.file.flush();
}

}  // namespace pennywardston
