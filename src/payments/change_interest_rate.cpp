#include "payments/change_interest_rate.h"

#include "console/amount_field.h"
#include "console/colours.h"
#include "console/picture_format.h"
#include "payments/change_bounds.h"
#include "payments/change_screen_text.h"

namespace pennywardston {

namespace {

// Rates of ten and more need the two-digit mask; below, the digit sits right after the text.
bool twoDigitRate(float rate) { return rate > 9.999f; }

}  // namespace

void changeInterestRate(LoanContext& context) {
    Console& console = context.console;
    const LoanState& state = context.state;
    console.setColour(colour::kGrey);
    printChangeLine(console, 15,
            "CURRENT INTEREST RATE IS " +
                PictureFormat::format(twoDigitRate(state.rate) ? "##.###" : "#.###", state.rate) + "%.");
    float bound = rateBound(state.minimumPayment, state.escrow, state.balance);
    printChangeLine(console, 16,
            "RATE CAN'T BE INCREASED ABOVE " + PictureFormat::format(twoDigitRate(bound) ? "##.###" : "#.##", bound) +
                "%");
    printChangeLine(console, 17, "WITHOUT FIRST CHANGING THE MINIMUM");
    printChangeLine(console, 18, "PAYMENT.");
    printChangeLine(console, 20, "INTEREST RATE:");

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
