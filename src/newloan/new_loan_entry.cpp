/*
 * Runs the new loan screen from the limit check to the listed loan. With room in the directory,
 * the form takes the values and asks for confirmation in turn until the user says yes, which
 * creates the loan, or presses Esc, which leaves nothing behind.
 */
#include "newloan/new_loan_entry.h"

#include "base/colours.h"
#include "base/failure.h"
#include "newloan/new_loan_form.h"
#include "newloan/new_loan_rules.h"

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
    // The rows have refused a name in use, and the guard a twenty-first loan.
    if (createNewLoan(context.console.workingFolder(), context.directory, values) != NewLoanRefusal::None)
        throw Failure(FailureKind::Unknown, values.name + ": not made: the loan directory changed under the form");
}

}  // namespace

void runNewLoanEntry(NewLoanContext& context) {
    Console& console = context.console;
    console.clearScreen();
    if (!roomForNewLoan(context.directory)) {
        refuseTwentyFirstLoan(console);
        return;
    }

    NewLoanForm form(console, context.months, context.directory);
    form.drawFrame();
    NewLoanValues values;
    // The frame is drawn once, before the loop: after a No, confirm() has blanked only the values
    // and the question, and takeValues() starts again from the name.
    for (;;) {
        if (form.takeValues(values) == EditOutcome::Aborted) break;
        const Answer answer = form.confirm();
        if (answer == Answer::Escape) break;
        if (answer == Answer::Yes) {
            createLoan(context, values);
            return;
        }
    }
    // Only the Esc exits come here; createLoan() clears the screen itself.
    console.clearScreen();
}

}  // namespace pennywardston
