/*
 * Binds the loan menu to the payment, rate and report functions through one table, so an item's
 * text and its action cannot drift apart. Each round passes the chosen function a context built
 * from that round's open file and freshly loaded state.
 */
#include "shell/loan_loop.h"

#include <array>

#include "ui/loan_context.h"
#include "loan/loan_state.h"
#include "payments/change_interest_rate.h"
#include "payments/change_payment_and_escrow.h"
#include "payments/delete_last_payment.h"
#include "payments/loan_status_screen.h"
#include "payments/make_payment.h"
#include "reports/print_loan_information.h"
#include "shell/loan_summary.h"
#include "ui/highlight_menu.h"
#include "ui/loan_screen.h"

namespace pennywardston {

namespace {

// The loan menu, rows 15 to 21, below the summary.
constexpr int kMenuRow = loan_screen::kMenu.row;
constexpr int kMenuColumn = loan_screen::kMenu.column;

struct LoanOperation {
    const char* item;
    void (*run)(LoanContext&);
};

// Order matters: the menu is built from this table from top to bottom, and choice n runs entry n -
// 1.
constexpr std::array<LoanOperation, 7> kOperations = {{
    {"CHECK LOAN STATUS", showLoanStatus},
    {"MAKE A PAYMENT", makePayment},
    {"CHANGE MINIMUM PAYMENT", changeMinimumPayment},
    {"CHANGE ESCROW", changeEscrow},
    {"CHANGE INTEREST RATE", changeInterestRate},
    {"DELETE LAST PAYMENT", deleteLastPayment},
    {"PRINT LOAN INFORMATION", printLoanInformation},
}};

HighlightMenu loanMenu() {
    std::vector<std::string> texts;
    for (const LoanOperation& operation : kOperations) texts.emplace_back(operation.item);
    HighlightMenu menu(columnOfItems(texts, kMenuRow, kMenuColumn));
    menu.withHint("<ESC> TO BACK UP");
    return menu;
}

}  // namespace

void runLoanLoop(ProgramContext& context, const LoanEntry& loan) {
    Console& console = context.console;
    HighlightMenu menu = loanMenu();
    for (;;) {
        console.clearScreen();
        LoanFile& file = *context.openLoan;
        // Changes an operation makes to this state last only for the round; what is to survive
        // must reach the file.
        LoanState state = LoanState::load(file);
        drawLoanSummary(console, context.months, loan, state);
        int choice = menu.run(console, 1);
        // Leaving on a number outside 1 to 7 also keeps the index below inside the table: choice 7
        // runs entry 6.
        if (choice < 1 || choice > static_cast<int>(kOperations.size())) break;
        LoanContext loanContext{console, context.months, loan, file, state};
        kOperations[static_cast<std::size_t>(choice - 1)].run(loanContext);
    }
    context.openLoan.reset();
}

}  // namespace pennywardston
