/*
 * Shows the calculator's two-item menu and runs the table that is picked, once, then returns to
 * its caller. The new-loan table gets just the console, while the refinance table needs the whole
 * context for its loan directory.
 */
#include "calculator/loan_calculator.h"

#include "base/colours.h"
#include "calculator/new_loan_table.h"
#include "calculator/refinance_table.h"
#include "ui/highlight_menu.h"

namespace pennywardston {

namespace {
// The calculator menu's items by number.
enum class CalculatorChoice { NewLoan = 1, Refinance };
constexpr ScreenPosition kHeading{1, 28};
constexpr int kMenuRow = 3;
constexpr int kMenuColumn = 29;
}  // namespace

void runLoanCalculator(CalculatorContext& context) {
    Console& console = context.console;
    console.clearScreen();
    console.setColour(colour::kBrightWhite);
    console.moveTo(kHeading);
    console.printLine("LOAN CALCULATION UTILITY");
    HighlightMenu menu(columnOfItems({"COMPUTE FOR NEW LOAN", "REFINANCE EXISTING LOAN"}, kMenuRow, kMenuColumn));
    switch (static_cast<CalculatorChoice>(menu.run(console, static_cast<int>(CalculatorChoice::NewLoan)))) {
        case CalculatorChoice::NewLoan:
            runNewLoanTable(console);
            break;
        case CalculatorChoice::Refinance:
            runRefinanceTable(context);
            break;
        // A menu result other than 1 or 2 matches no item, and the calculator ends without opening
        // a table.
        default:
            break;
    }
}

}  // namespace pennywardston
