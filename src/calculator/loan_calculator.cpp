#include "calculator/loan_calculator.h"

#include "calculator/new_loan_table.h"
#include "calculator/refinance_table.h"
#include "console/colours.h"
#include "console/highlight_menu.h"

namespace pennywardston {

namespace {
enum CalculatorChoice { kNewLoan = 1, kRefinance = 2 };
}  // namespace

void runLoanCalculator(ProgramContext& context) {
    Console& console = context.console;
    console.clearScreen();
    console.setColour(colour::kBrightWhite);
    console.moveTo(1, 28);
    console.printLine("LOAN CALCULATION UTILITY");
    HighlightMenu menu(columnOfItems({"COMPUTE FOR NEW LOAN", "REFINANCE EXISTING LOAN"}, 3, 29));
    switch (menu.run(console, kNewLoan)) {
        case kNewLoan:
            runNewLoanTable(console);
            break;
        case kRefinance:
            runRefinanceTable(context);
            break;
        default:
            break;
    }
}

}  // namespace pennywardston
