/*
 * Runs the program's top level as an endless loop around one menu object, each activity returning
 * here for the next round. The way out is an exception passing through the loop, which catches
 * nothing. Loan selection gets the whole program context, while new loan entry and the calculator
 * get smaller ones built for the call, all working on the same directory.
 */
#include "shell/main_loop.h"

#include <string>

#include "base/colours.h"
#include "calculator/loan_calculator.h"
#include "newloan/new_loan_entry.h"
#include "shell/exit_screen.h"
#include "shell/loan_selection.h"
#include "shell/program_end.h"
#include "ui/highlight_menu.h"

namespace pennywardston {

namespace {

constexpr ScreenPosition kHeading{1, 31};
constexpr ScreenPosition kFirstItem{3, 31};
constexpr ScreenPosition kOverLimitMessage{10, 1};

// The main menu's items by number; Esc gives Quit.
enum class MainMenuChoice { SelectLoan = 1, NewLoan, LoanCalculator, Quit };

// The texts must keep the order of MainMenuChoice, which counts from 1: the second text is
// NewLoan, 2. Quit has no text of its own.
HighlightMenu mainMenu() {
    HighlightMenu menu(columnOfItems({"SELECT A LOAN", "START A NEW LOAN", "USE LOAN CALCULATOR"}, kFirstItem.row,
                                     kFirstItem.column));
    menu.withHint("<ESC> TO QUIT");
    return menu;
}

}  // namespace

void checkLoanLimit(ProgramContext& context) {
    if (!context.directory.overLimit()) return;
    Console& console = context.console;
    console.moveTo(kOverLimitMessage);
    console.printLine("THE PENNYWARDSTON WILL ONLY HANDLE TWENTY LOAN FILES AT A TIME.  YOU ARE OVER");
    console.printLine("THE LIMIT.  HIT ANY KEY TO QUIT, THEN MOVE ONE OR MORE LOAN FILES TO ANOTHER");
    console.printLine("DIRECTORY (OR DISKETTE), OR DELETE ONE OR MORE LOAN FILES.");
    console.waitAnyKey();
    console.clearScreen();
    // Thrown, not returned, so that no caller can go on to the menu with too many loans.
    throw ProgramEnd{1, "more than twenty loan files in this folder (" + std::to_string(context.directory.count()) +
                            ")"};
}

void runMainLoop(ProgramContext& context) {
    Console& console = context.console;
    HighlightMenu menu = mainMenu();
    for (;;) {
        console.clearScreen();
        console.setColour(colour::kBrightWhite);
        // Checked in every round because an activity may have changed the directory. It comes
        // after the clearing, since its message is drawn without clearing the screen first.
        checkLoanLimit(context);
        console.moveTo(kHeading);
        console.printLine("PROGRAM MAIN MENU");
        switch (static_cast<MainMenuChoice>(menu.run(console, static_cast<int>(MainMenuChoice::SelectLoan)))) {
            case MainMenuChoice::SelectLoan:
                runLoanSelection(context);
                break;
            case MainMenuChoice::NewLoan: {
                NewLoanContext newLoan{console, context.months, context.directory};
                runNewLoanEntry(newLoan);
                break;
            }
            case MainMenuChoice::LoanCalculator: {
                CalculatorContext calculator{console, context.directory};
                runLoanCalculator(calculator);
                break;
            }
            // Quit arrives here, as would any number without a case. If showExitScreen returned,
            // the loop would simply draw the menu again.
            default:
                showExitScreen(console);
        }
    }
}

}  // namespace pennywardston
