#include "payments/change_interest_rate.h"

#include "base/colours.h"
#include "base/picture_format.h"
#include "payments/change_bounds.h"
#include "payments/change_screen_text.h"
#include "ui/amount_field.h"

namespace pennywardston {

namespace {

// The current rate, the bound and two rows saying why, then the field for the new rate.
constexpr int kCurrentRow = kChangeFirstRow;
constexpr int kBoundRow = 16;
constexpr int kReasonRow = 17;
constexpr int kFieldRow = 20;
constexpr int kTypingColumn = 57;
constexpr const char* kTwoDigitRateMask = "##.###";
constexpr const char* kOneDigitRateMask = "#.###";
constexpr const char* kOneDigitBoundMask = "#.##";
constexpr const char* kWholeMask = "##";
constexpr const char* kDecimalMask = "##.###";

// Rates of ten and more need the two-digit mask; below, the digit sits right after the text.
bool twoDigitRate(float rate) { return rate > 9.999f; }

}  // namespace

void changeInterestRate(LoanContext& context) {
    Console& console = context.console;
    const LoanState& state = context.state;
    console.setColour(colour::kGrey);
    printChangeLine(console, kCurrentRow,
                    "CURRENT INTEREST RATE IS " +
                        PictureFormat::format(twoDigitRate(state.rate) ? kTwoDigitRateMask : kOneDigitRateMask,
                                              state.rate) +
                        "%.");
    float bound = rateBound(state.minimumPayment, state.escrow, state.balance);
    printChangeLine(console, kBoundRow,
                    "RATE CAN'T BE INCREASED ABOVE " +
                        PictureFormat::format(twoDigitRate(bound) ? kTwoDigitRateMask : kOneDigitBoundMask, bound) +
                        "%");
    printChangeLine(console, kReasonRow, "WITHOUT FIRST CHANGING THE MINIMUM");
    printChangeLine(console, kReasonRow + 1, "PAYMENT.");
    printChangeLine(console, kFieldRow, "INTEREST RATE:");

    AmountField field(rateField(kFieldRow, kTypingColumn, kWholeMask, kDecimalMask, 10.0, AmountFieldUse::Point::Always,
                                kChangeFieldBlankWidth));
    auto atMostBound = [bound](double value) { return value <= static_cast<double>(bound); };
    if (field.run(console, atMostBound) == EditOutcome::Aborted) return;

    LoanRecord record = context.file.read(state.stateRecord);
    record.rate = field.singleValue();
    context.file.write(state.stateRecord, record);
    context.file.flush();
}

}  // namespace pennywardston
