#include "newloan/new_loan_entry.h"

#include <cstdint>

#include "base/colours.h"
#include "loan/loan_file.h"
#include "loan/loan_record.h"
#include "newloan/new_loan_form.h"

namespace pennywardston {

namespace {

constexpr ScreenPosition kLimitMessage{10, 1};

void refuseTwentyFirstLoan(Console& console) {
    console.setColour(colour::kBrightWhite);
    console.moveTo(kLimitMessage);
    console.printLine("THE PENNYWARDSTON CAN ONLY HANDLE TWENTY LOAN FILES AT A TIME.  BY STARTING");
    console.printLine("A NEW LOAN, YOU WILL EXCEED THAT LIMIT.  HIT ANY KEY TO RETURN TO THE MAIN");
    console.printLine("MENU, THEN SELECT A LOAN TO DELETE.");
    console.waitAnyKey();
}

void createLoan(NewLoanContext& context, const NewLoanValues& values) {
    context.console.clearScreen();

    LoanEntry entry{values.name, values.kind};
    // A loan without payments: record 1 is its state record.
    LoanRecord state;
    state.balance = values.balance;
    state.rate = values.rate;
    state.escrow = values.escrow;
    LoanRecord header;
    header.monthDay = composeMonthDay(values.origination.month, values.origination.day);
    header.year = values.origination.year;
    header.amount = values.minimumPayment;

    createLoanFile(context.console.workingFolder(), entry.fileName(), state, header);
    context.directory.append(std::move(entry));
}

}  // namespace

void runNewLoanEntry(NewLoanContext& context) {
    Console& console = context.console;
    console.clearScreen();
    if (context.directory.count() >= LoanDirectory::kLoanLimit) {
        refuseTwentyFirstLoan(console);
        return;
    }

    NewLoanForm form(console, context.months, context.directory);
    form.drawFrame();
    NewLoanValues values;
    for (;;) {
        if (form.takeValues(values) == EditOutcome::Aborted) break;
        const Answer answer = form.confirm();
        if (answer == Answer::Escape) break;
        if (answer == Answer::Yes) {
            createLoan(context, values);
            return;
        }
    }
    console.clearScreen();
}

}  // namespace pennywardston
