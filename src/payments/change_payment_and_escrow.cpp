/*
 * Asks for a new minimum payment or a new escrow and, once one is entered, offers to move the
 * other by the same difference. The two values live apart: the escrow in the loan's state record,
 * the minimum payment in the amount of the header record. A yes therefore writes both records
 * together, and a no writes just the record of the typed value. The writes wait until the question
 * is answered, and a flush ends either path.
 */
#include "payments/change_payment_and_escrow.h"

#include "base/colours.h"
#include "payments/change_bounds.h"
#include "payments/change_screen_text.h"
#include "payments/dollar_ladder.h"
#include "ui/amount_field.h"
#include "ui/yes_no_question.h"

namespace pennywardston {

namespace {

// The minimum payment screen: the current payment, the bound and two rows saying why, the field
// for the new payment, then the escrow proposed with it.
constexpr int kPaymentCurrentRow = kChangeFirstRow;
constexpr int kPaymentBoundRow = 16;
constexpr int kPaymentReasonRow = 17;
constexpr int kPaymentFieldRow = 20;
constexpr int kPaymentTypingColumn = 60;
constexpr const char* kPaymentWholeMask = "$$###,###";
constexpr const char* kPaymentDecimalMask = "$$###,###.##";
// A further digit is taken while the whole part is below this: 9999 can still grow to 99999, five
// whole digits.
constexpr double kPaymentCap = 10000.0;
constexpr int kPaymentQuestionRow = 22;

// The escrow screen: the current escrow, the field for the new one, then the minimum payment
// proposed with it.
constexpr int kEscrowCurrentRow = kChangeFirstRow;
constexpr int kEscrowFieldRow = 17;
constexpr int kEscrowTypingColumn = 53;
constexpr const char* kEscrowWholeMask = "$$###";
constexpr const char* kEscrowDecimalMask = "$$###.##";
// By the same rule 99 takes one more digit and 100 does not: three whole digits.
constexpr double kEscrowCap = 100.0;
constexpr int kEscrowQuestionRow = 19;


// Prints the linked question and takes its one key.
bool confirmProposal(Console& console, int row, std::string_view question, float proposal) {
    printChangeLine(console, row, std::string(question) + dollarText(proposal) + "?");
    // Any answer but yes declines the linked change alone; the callers still save the typed value.
    return askYesNo(console, YesNoForm::Waited) == Answer::Yes;
}

void setStateEscrow(LoanFile& file, int stateRecord, float escrow) {
    // The record is read whole and one field replaced, so the write keeps its balance, rate and
    // other fields.
    LoanRecord record = file.read(stateRecord);
    record.escrow = escrow;
    file.write(stateRecord, record);
}

void setMinimumPayment(LoanFile& file, float minimumPayment) {
    LoanRecord header = file.read(kHeaderRecord);
    header.amount = minimumPayment;
    file.write(kHeaderRecord, header);
}

// The minimum payment and the escrow changed as one: a failure never leaves one changed without
// the other.
void setBoth(LoanFile& file, int stateRecord, float minimumPayment, float escrow) {
    LoanRecord state = file.read(stateRecord);
    state.escrow = escrow;
    LoanRecord header = file.read(kHeaderRecord);
    header.amount = minimumPayment;
    // Both records are read and altered before this one call, so a failing read changes nothing.
    file.writeTogether({{stateRecord, state}, {kHeaderRecord, header}});
}

}  // namespace

AmountFieldUse newEscrowField() {
    return moneyField(kEscrowFieldRow, kEscrowTypingColumn, kEscrowWholeMask, kEscrowDecimalMask, kEscrowCap,
                      kChangeFieldBlankWidth);
}

void changeMinimumPayment(LoanContext& context) {
    Console& console = context.console;
    const LoanState& state = context.state;
    console.setColour(colour::kGrey);
    printChangeLine(console, kPaymentCurrentRow, "CURRENT PAYMENT IS " + dollarText(state.minimumPayment) + ".");
    float bound = lowestMinimumPayment(state.rate, state.balance, state.escrow);
    printChangeLine(console, kPaymentBoundRow, "PAYMENT CAN'T BE DECREASED BELOW " + dollarText(bound));
    printChangeLine(console, kPaymentReasonRow, "WITHOUT FIRST CHANGING THE INTEREST");
    printChangeLine(console, kPaymentReasonRow + 1, "RATE OR ESCROW PAYMENT.");
    printChangeLine(console, kPaymentFieldRow, "PAYMENT (WITH ESCROW):");

    AmountField field(
        moneyField(kPaymentFieldRow, kPaymentTypingColumn, kPaymentWholeMask, kPaymentDecimalMask, kPaymentCap,
                   kChangeFieldBlankWidth));
    // The bound itself is accepted. At 6 percent on 100000 with an escrow of 200 it is 500 + 200 +
    // 0.005, so 700.00 is refused and 700.01 taken.
    auto atLeastBound = [bound](double value) { return value >= static_cast<double>(bound); };
    if (field.run(console, atLeastBound) == EditOutcome::Aborted) return;
    float payment = field.singleValue();

    // Worked from the values before the change: a payment going from 700 to 750 with an escrow of
    // 200 proposes 250.
    float escrow = linkedProposal(payment, state.minimumPayment, state.escrow);
    if (confirmProposal(console, kPaymentQuestionRow, "SHOULD ESCROW BE CHANGED TO ", escrow))
        setBoth(context.file, state.stateRecord, payment, escrow);
    else
        setMinimumPayment(context.file, payment);
    context.file.flush();
}

void changeEscrow(LoanContext& context) {
    Console& console = context.console;
    const LoanState& state = context.state;
    console.setColour(colour::kGrey);
    printChangeLine(console, kEscrowCurrentRow, "CURRENT ESCROW IS " + dollarText(state.escrow));
    printChangeLine(console, kEscrowFieldRow, "ESCROW PAYMENT:");

    AmountField field(newEscrowField());
    if (field.run(console, [](double) { return true; }) == EditOutcome::Aborted) return;
    float escrow = field.singleValue();

    // The same rule the other way round: an escrow cut from 200 to 180 proposes 680 for a payment
    // of 700.
    float payment = linkedProposal(escrow, state.escrow, state.minimumPayment);
    if (confirmProposal(console, kEscrowQuestionRow, "SHOULD PAYMENT BE CHANGED TO ", payment))
        setBoth(context.file, state.stateRecord, payment, escrow);
    else
        setStateEscrow(context.file, state.stateRecord, escrow);
    context.file.flush();
}

}  // namespace pennywardston
