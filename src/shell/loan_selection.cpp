#include "shell/loan_selection.h"

#include <cctype>

#include "base/colours.h"
#include "base/pc_keys.h"
#include "loan/loan_journal.h"
#include "shell/loan_loop.h"
#include "ui/highlight_menu.h"
#include "ui/name_list_menu.h"

namespace pennywardston {

namespace {

constexpr ScreenPosition kHeading{1, 33};
constexpr ScreenPosition kNoLoansMessage{12, 26};
// The warning before a deletion, from row 10 on; the loan's name starts its second line.
constexpr ScreenPosition kWarning{10, 1};
constexpr ScreenPosition kWarningName{11, 1};
// What the menu ends with when deleting leaves no loan: like Esc, back to the main menu.
constexpr int kNoLoansLeft = -1;

void showNoLoans(Console& console) {
    console.clearScreen();
    console.moveTo(kNoLoansMessage);
    console.setColour(colour::kBrightWhite);
    console.printLine("THERE ARE NO LOANS TO SELECT");
    console.pause(3);
}

// The name is printed without a line end, so the sentence runs on: "HOUSE, YOU WILL DELETE ALL".
// Keys other than Y or y, Esc included, mean no.
bool confirmDeletion(Console& console, const LoanEntry& loan) {
    console.setColour(colour::kBlinkingBrightWhite);
    console.moveTo(kWarning);
    console.printLine("IF YOU DELETE THE LOAN FILE");
    console.moveTo(kWarningName);
    console.setColour(colour::kBlinkingLightRed);
    console.print(loan.trimmedName());
    console.setColour(colour::kBlinkingBrightWhite);
    console.printLine(", YOU WILL DELETE ALL");
    console.printLine("RECORDS OF THIS LOAN FROM");
    console.printLine("YOUR COMPUTER (OR DISK).  DO");
    console.printLine("YOU WISH TO DO THIS?");
    return std::toupper(static_cast<unsigned char>(console.waitAnyKey())) == 'Y';
}

HighlightMenu::KeyResult deleteSelected(ProgramContext& context, HighlightMenu& menu) {
    int index = menu.current();
    const LoanEntry& loan = context.directory.at(index);
    if (!confirmDeletion(context.console, loan)) return {};
    context.console.runCommand("DEL " + loan.fileName());
    // The journal goes with its loan: it could only ever be written into a later loan of the name.
    discardStaleJournal(context.console.workingFolder(), loan.fileName());
    // A file already gone is no loan; a file DEL could not remove ended the program above.
    context.directory.remove(index);
    if (context.directory.empty()) return {kNoLoansLeft};
    menu.items() = nameListItems(context.directory.names());
    if (index > menu.lastNumber()) menu.setCurrent(menu.lastNumber());
    return {};
}

}  // namespace

void runLoanSelection(ProgramContext& context) {
    Console& console = context.console;
    if (context.directory.empty()) {
        showNoLoans(console);
        return;
    }
    HighlightMenu menu = nameListMenu(context.directory.names(), kHeading, "LOAN SELECTION");
    menu.withHint("<ESC> FOR MAIN MENU                             <ALT D> TO DELETE A LOAN FILE")
        .withKeyHandler([&context](HighlightMenu& self, const std::string& key) -> HighlightMenu::KeyResult {
            if (key.size() == 2 && key[0] == pc_key::kExtended && key[1] == pc_key::kAltD)
                return deleteSelected(context, self);
            return {};
        });
    int chosen = menu.run(console, 0);
    if (chosen < 0 || chosen > context.directory.lastIndex()) return;
    const LoanEntry& loan = context.directory.at(chosen);
    console.clearScreen();
    context.openLoan = LoanFile::open(console.workingFolder(), loan.fileName());
    runLoanLoop(context, loan);
}

}  // namespace pennywardston
