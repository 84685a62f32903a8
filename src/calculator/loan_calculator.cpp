#include "calculator/loan_calculator.h"

#include "calculator/new_loan_table.h"
#include "calculator/refinance_table.h"
#include "console/colours.h"
#include "console/highlight_menu.h"

namespace pennywardston {

namespace {
enum CalculatorChoice { kNewLoan = 1, kRefinance = 2 };
constexpr ScreenPosition kHeading{1, 28};
constexpr int kMenuRow = 3;
constexpr int kMenuColumn = 29;
}  // namespace

void runLoanCalculator(ProgramContext& context) {
    Console& console = context.console;
    console.clearScreen();
    console.setColour(colour::kBrightWhite);
    console.moveTo(kHeading);
    console.printLine("LOAN CALCULATION UTILITY");
    HighlightMenu menu(columnOfItems({"COMPUTE FOR NEW LOAN", "REFINANCE EXISTING LOAN"}, kMenuRow, kMenuColumn));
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
