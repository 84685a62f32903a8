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
// A digit is shifted into the rate while it is below this: two whole digits.
constexpr double kRateCap = 10.0;

// Rates of ten and more need the two-digit mask; below, the digit sits right after the text.
bool twoDigitRate(float rate) { return rate > 9.999f; }

}  // namespace

AmountFieldUse newRateField() {
    return rateField(kFieldRow, kTypingColumn, kWholeMask, kDecimalMask, kRateCap, AmountFieldUse::Point::Always,
                     kChangeFieldBlankWidth);
}

bool rateTaken(double rate, float bound) { return rate <= static_cast<double>(bound); }

std::string shownRateBound(float bound) {
    return PictureFormat::format(twoDigitRate(bound) ? kTwoDigitRateMask : kOneDigitBoundMask, bound);
}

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
    printChangeLine(console, kBoundRow, "RATE CAN'T BE INCREASED ABOVE " + shownRateBound(bound) + "%");
    printChangeLine(console, kReasonRow, "WITHOUT FIRST CHANGING THE MINIMUM");
    printChangeLine(console, kReasonRow + 1, "PAYMENT.");
    printChangeLine(console, kFieldRow, "INTEREST RATE:");

    AmountField field(newRateField());
    auto atMostBound = [bound](double value) { return rateTaken(value, bound); };
    if (field.run(console, atMostBound) == EditOutcome::Aborted) return;

    LoanRecord record = context.file.read(state.stateRecord);
    record.rate = field.singleValue();
    context.file.write(state.stateRecord, record);
    context.file.flush();
}

}  // namespace pennywardston
