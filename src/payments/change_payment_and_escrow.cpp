#include "payments/change_payment_and_escrow.h"

#include "console/amount_field.h"
#include "console/colours.h"
#include "console/yes_no_question.h"
#include "payments/change_bounds.h"
#include "payments/change_screen_text.h"
#include "payments/dollar_ladder.h"

namespace pennywardston {

namespace {

constexpr int kFieldBlankWidth = 13;

AmountFieldUse moneyField(int row, int typingColumn, std::string wholeMask, std::string decimalMask, double cap) {
    const AmountFieldUse use{.width = AmountFieldUse::Width::Single,
                             .row = row,
                             .typingColumn = typingColumn,
                             .wholeMask = std::move(wholeMask),
                             .decimalMask = std::move(decimalMask),
                             .decimals = 2,
                             .cap = cap,
                             .point = AmountFieldUse::Point::Always,
                             .blankWidth = kFieldBlankWidth};
    return use;
}

// Prints the linked question and takes its one key.
bool confirmProposal(Console& console, int row, std::string_view question, float proposal) {
    printChangeLine(console, row, std::string(question) + dollarText(proposal) + "?");
    return askYesNo(console, YesNoForm::Waited) == Answer::Yes;
}

void setStateEscrow(LoanFile& file, int stateRecord, float escrow) {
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
    file.writeTogether({{stateRecord, state}, {kHeaderRecord, header}});
}

}  // namespace

void changeMinimumPayment(LoanContext& context) {
    Console& console = context.console;
    const LoanState& state = context.state;
    console.setColour(colour::kGrey);
    printChangeLine(console, 15, "CURRENT PAYMENT IS " + dollarText(state.minimumPayment) + ".");
    float bound = lowestMinimumPayment(state.rate, state.balance, state.escrow);
    printChangeLine(console, 16, "PAYMENT CAN'T BE DECREASED BELOW " + dollarText(bound));
    printChangeLine(console, 17, "WITHOUT FIRST CHANGING THE INTEREST");
    printChangeLine(console, 18, "RATE OR ESCROW PAYMENT.");
    printChangeLine(console, 20, "PAYMENT (WITH ESCROW):");

    AmountField field(moneyField(20, 60, "$$###,###", "$$###,###.##", 10000.0));
    auto atLeastBound = [bound](double value) { return value >= static_cast<double>(bound); };
    if (field.run(console, atLeastBound) == EditOutcome::Aborted) return;
    float payment = field.singleValue();

    float escrow = linkedProposal(payment, state.minimumPayment, state.escrow);
    if (confirmProposal(console, 22, "SHOULD ESCROW BE CHANGED TO ", escrow))
        setBoth(context.file, state.stateRecord, payment, escrow);
    else
        setMinimumPayment(context.file, payment);
    context.file.flush();
}

void changeEscrow(LoanContext& context) {
    Console& console = context.console;
    const LoanState& state = context.state;
    console.setColour(colour::kGrey);
    printChangeLine(console, 15, "CURRENT ESCROW IS " + dollarText(state.escrow));
    printChangeLine(console, 17, "ESCROW PAYMENT:");

    AmountField field(moneyField(17, 53, "$$###", "$$###.##", 100.0));
    if (field.run(console, [](double) { return true; }) == EditOutcome::Aborted) return;
    float escrow = field.singleValue();

    float payment = linkedProposal(escrow, state.escrow, state.minimumPayment);
    if (confirmProposal(console, 19, "SHOULD PAYMENT BE CHANGED TO ", payment))
        setBoth(context.file, state.stateRecord, payment, escrow);
    else
        setStateEscrow(context.file, state.stateRecord, escrow);
    context.file.flush();
}

}  // namespace pennywardston
