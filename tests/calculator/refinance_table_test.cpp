/*
 * Checks refinancing of an existing loan: the loan list, the information form, the rate grid
 * around the loan's current term, its printout, and the messages for loans that are refused. Tests
 * of the whole calculator go through RefinanceFixture, which writes loan files to a virtual
 * folder, runs the queued keys and then confirms that the files are unchanged. Loans must be added
 * and keys queued before run is called. Other tests call refinanceGrid or balanceInDollars
 * directly.
 */
#include "calculator/refinance_table.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "calculator/loan_calculator.h"
#include "support/key_script.h"
#include "support/loan_files.h"
#include "support/screen_cells.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;

// A calculator run over a folder of loans; the loan files' bytes are kept to prove nothing is written.
struct RefinanceFixture {
    // A monthly loan with one payment, then its state record.
    void addLoan(const std::string& listedName, double balance, float rate, float escrow, float minimumPayment) {
        LoanEntry entry{listedName, LoanKind::Monthly};
        // The payment record carries a balance 100 higher than the state record, so taking the
        // balance from the wrong record is noticed: a loan of 4321.50 would show as 4421.50.
        testing::writeLoan(vc.folder, entry.fileName(), testing::headerRecord(115, 1990, minimumPayment),
                           {testing::paymentRecord(215, 1990, balance + 100.0, rate, escrow, minimumPayment),
                            testing::stateRecord(balance, rate, escrow)});
        files.push_back(entry.fileName());
        bytes.push_back(vc.folder.readFile(entry.fileName()));
        // Entries are listed in the order they are added, so the first loan added is the one
        // typeToGrid picks.
        directory.append(entry);
    }

    // Keys from the main menu's choice to the grid of the first loan, rows 0.5 apart:
    // REFINANCE EXISTING LOAN, the first loan, the step.
    void typeToGrid() { queueKeys(vc.device, kDown + kEnter + kEnter + ".5" + kEnter); }
    // Down, Enter, Enter, the point, 5 and Enter make 6 keys, so index 6 is the grid waiting for
    // its first key. Change it together with typeToGrid.
    static constexpr std::size_t kKeysToGrid = 6;

    // Compares the files after the calculator has returned, so each test that calls this, refusals
    // included, also proves that the loans were left as they were.
    void run() {
        runLoanCalculator(context);
        for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(vc.folder.readFile(files[i]), bytes[i]) << files[i];
    }

    // The console and the directory must be declared ahead of the context, which is built from
    // them. Loans are appended later, so the context has to see this very directory and not a copy
    // made at the start.
    VirtualConsole vc;
    LoanDirectory directory;
    CalculatorContext context{vc.console, directory};
    std::vector<std::string> files;
    std::vector<std::string> bytes;
};

// A row of the box from column 2: the label in its 21 columns, then the 14 value columns.
std::string boxRow(const std::string& label, const std::string& value) {
    // As the subtraction is unsigned, a label may have at most 21 characters. NAME OF LOAN has 12
    // and gets 9 blanks.
    return label + std::string(21 - label.size(), ' ') + "\xB3" + value + "\xB3";
}

// No key is queued after the menu choice, so the message has to end by time and the calculator
// return by itself. The message is still on the screen afterwards.
TEST(RefinanceTable, NoLoansShowsTheMessageForThreeSeconds) {
    RefinanceFixture f;
    queueKeys(f.vc.device, kDown + kEnter);
    f.run();
    EXPECT_EQ(f.vc.screen().trimmedRow(12), std::string(23, ' ') + "THERE ARE NO LOANS TO REFINANCE");
    EXPECT_EQ(f.vc.colour(12, 24), 15);
    EXPECT_GE(f.vc.device.secondsElapsed(), 3.0);
}

// Indexes 2 to 4 are the list as it opens, after Down and after Up. With one loan the arrows have
// nowhere to go, so the three screens must agree. The unread X shows that Esc leaves the
// calculator, not just the list.
TEST(RefinanceTable, OneLoanListKeepsItCurrentAndEscLeaves) {
    RefinanceFixture f;
    f.addLoan("HOUSE   ", 100000.0, 12.0f, 150.0f, 1178.61f);
    queueKeys(f.vc.device, kDown + kEnter + kDown + kUp + kEsc + "X");
    f.run();
    EXPECT_EQ(f.vc.device.keysLeft(), 1u);
    for (std::size_t k = 2; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const Screen& list = f.vc.device.screensAtKeys().at(k);
        EXPECT_EQ(list.text(1, 26, 28), "LOAN SELECTION FOR REFINANCE");
        EXPECT_EQ(list.colour(1, 26), 15);
        EXPECT_EQ(list.text(3, 36, 8), "HOUSE   ");
        EXPECT_EQ(list.colour(3, 36), 14);
        EXPECT_EQ(list.trimmedRow(4), "");
        EXPECT_EQ(list.trimmedRow(24), "");
    }
}

// Enter without an arrow must take the first of the two loans. Index 3 is the form waiting for the
// increment, before Esc is read.
TEST(RefinanceTable, InformationScreenShowsTheLoanAndTakesTheIncrement) {
    RefinanceFixture f;
    f.addLoan("CAR", 4321.5, 7.25f, 20.0f, 400.0f);
    f.addLoan("HOUSE   ", 100000.0, 12.0f, 150.0f, 1178.61f);
    queueKeys(f.vc.device, kDown + kEnter + kEnter + kEsc);
    f.run();
    const Screen& info = f.vc.device.screensAtKeys().at(3);
    EXPECT_EQ(info.text(1, 29, 21), "REFINANCE INFORMATION");
    EXPECT_EQ(info.colour(1, 29), 15);
    EXPECT_EQ(info.text(4, 1, 1), "\xDA");
    EXPECT_EQ(info.text(9, 38, 1), "\xD9");
    EXPECT_EQ(info.colour(4, 1), 15);
    // The name is set to the right like the figures, and the loan's rate has no percent sign,
    // unlike the increment row below.
    EXPECT_EQ(info.text(5, 2, 37), boxRow("NAME OF LOAN", "          CAR "));
    EXPECT_EQ(info.text(6, 2, 37), boxRow("BALANCE OF LOAN", "     $4321.50 "));
    EXPECT_EQ(info.text(7, 2, 37), boxRow("INTEREST RATE", "        7.250 "));
    EXPECT_EQ(info.colour(5, 34), 7);
    EXPECT_EQ(info.colour(6, 2), 7);
    // The increment row is being worked on.
    EXPECT_EQ(info.text(8, 2, 37), boxRow("RATE INCREMENT", "      0     % "));
    EXPECT_EQ(info.colour(8, 2), 15);
    EXPECT_EQ(info.colour(8, 36), 15);
    EXPECT_EQ(info.text(8, 40, 18), "INTEREST RATE STEP");
    EXPECT_EQ(info.colour(8, 40), 7);
    EXPECT_EQ(f.vc.device.keysLeft(), 0u);
}

// The loan's own payment is 1178.61 - 150 escrow = 1028.61. Cells are shown with escrow added
// back, so 8 % over 20 years reads 836.44 + 150 = 986.44. The middle column is the current term,
// 30 years and 0 months, and the round 30 years have a column of their own beside it.
TEST(RefinanceTable, PaymentModeShowsPaymentsWithEscrowAroundTheCurrentTerm) {
    RefinanceFixture f;
    f.addLoan("HOUSE   ", 100000.0, 12.0f, 150.0f, 1178.61f);
    f.typeToGrid();
    queueKeys(f.vc.device, kEsc);
    f.run();
    EXPECT_EQ(f.vc.text(1, 31, 23), "AMOUNT LEFT: $100000.00");
    EXPECT_EQ(f.vc.colour(1, 31), 15);
    EXPECT_EQ(f.vc.text(3, 40, 5), "YEARS");
    EXPECT_EQ(f.vc.text(14, 1, 4), "RATE");
    EXPECT_EQ(f.vc.text(4, 22, 51), " 20          25         30,0         30          35");
    EXPECT_EQ(f.vc.text(14, 9, 6), "12.000");
    EXPECT_EQ(f.vc.screen().trimmedRow(24), "<P> FOR PRINTOUT" + std::string(40, ' ') + "<S> TO SWITCH MODES");
    testing::expectCells(f.vc.screen(), {{14, 43, " 1178.61", 14},
                                         {14, 55, " 1178.61", 15},
                                         {14, 31, " 1203.22", 15},
                                         {13, 43, " 1140.29", 15},
                                         {13, 55, " 1140.29", 9},
                                         {6, 19, "  986.44", 9}});
    // The current term's payment is the loan's own payment less escrow, to the last bit.
    const RefinanceLoan loan{1178.61f, 100000.0, 12.0f, 150.0f};
    // grid.payment gives amounts without escrow. Index 2 is the current term and index 3 the round
    // 30 years; they differ by about 0.0026, too little to show on the screen.
    const RateGrid grid = refinanceGrid("HOUSE   ", loan, currentTerm(100000.0, 12.0f, loan.payment()), 0.5f);
    EXPECT_EQ(loan.payment(), 1028.6099853515625f);
    EXPECT_EQ(grid.payment(grid.rows().at(8), 2), 1028.6099853515625f);
    EXPECT_EQ(grid.payment(grid.rows().at(8), 3), 1028.612548828125f);
}

// Escrow drops out of a difference, while the main cell still shows the payment with it. The
// 30-year cell reads +0.00 but has colour 12, because its payment lies about 0.0026 above the
// loan's: the colour follows the exact difference, not the rounded text.
TEST(RefinanceTable, DifferenceModeComparesWithTheLoansPaymentAndSurvivesAPrintout) {
    RefinanceFixture f;
    f.addLoan("HOUSE   ", 100000.0, 12.0f, 150.0f, 1178.61f);
    f.typeToGrid();
    queueKeys(f.vc.device, "Sp" + kEnter);
    f.run();
    const Screen& afterPrint = f.vc.device.screensAtKeys().at(RefinanceFixture::kKeysToGrid + 2);
    EXPECT_EQ(afterPrint, f.vc.device.screensAtKeys().at(RefinanceFixture::kKeysToGrid + 1));
    testing::expectCells(afterPrint, {{14, 43, " 1178.61", 15},
                                      {14, 55, "   +0.00", 12},
                                      {14, 31, "  +24.61", 12},
                                      {14, 67, "  -13.06", 10},
                                      {13, 43, "  -38.32", 10},
                                      {15, 43, "  +38.65", 12}});
    EXPECT_NE(f.vc.printer.output().find("  RATE   12.000      +72.48      +24.61     1178.61       +0.00      -13.06\r\n"),
              std::string::npos);
}

// The name CAR is printed in eight places. The current-term and 30-year columns look alike but
// part by a cent at 14.500, +195.94 against +195.95, because the term follows from the loan's
// payment and is not exactly 360 months.
TEST(RefinanceTable, PrintoutByteForByteWithTheNameBlankPadded) {
    RefinanceFixture f;
    f.addLoan("CAR", 100000.0, 12.0f, 150.0f, 1178.61f);
    f.typeToGrid();
    queueKeys(f.vc.device, "SP" + kEsc);
    f.run();
    const std::vector<std::string> expected = {
        "                                    LOAN: CAR     ",
        "                                 BALANCE: $100000.00",
        "",
        "",
        "                                      YEARS",
        "",
        "                       20          25         30,0         30          35          ",
        "          8.000     -192.17     -256.79     -294.85     -294.85     -318.35",
        "          8.500     -160.79     -223.38     -259.70     -259.70     -281.75",
        "          9.000     -128.88     -189.41     -223.99     -223.99     -244.62",
        "          9.500      -96.48     -154.91     -187.76     -187.76     -207.00",
        "         10.000      -63.59     -119.91     -151.04     -151.04     -168.94",
        "         10.500      -30.23      -84.43     -113.87     -113.87     -130.48",
        "         11.000       +3.58      -48.50      -76.29      -76.29      -91.65",
        "         11.500      +37.82      -12.14      -38.32      -38.32      -52.50",
        "  RATE   12.000      +72.48      +24.61     1178.61       +0.00      -13.06",
        "         12.500     +107.53      +61.74      +38.65      +38.65      +26.64",
        "         13.000     +142.97      +99.23      +77.59      +77.59      +66.58",
        "         13.500     +178.76     +137.03     +116.80     +116.80     +106.73",
        "         14.000     +214.91     +175.15     +156.26     +156.26     +147.06",
        "         14.500     +251.39     +213.55     +195.94     +195.95     +187.56",
        "         15.000     +288.18     +252.22     +235.83     +235.83     +228.20",
        "         15.500     +325.27     +291.14     +275.91     +275.91     +268.97",
        "         16.000     +362.65     +330.28     +316.15     +316.15     +309.86",
        "\f",
    };
    std::string text;
    for (const std::string& line : expected) text += line + "\r\n";
    // The middle heading is 14 wide to hold years and months, the other four 12, after a margin of
    // 21: 21 + 4 * 12 + 14 = 83.
    EXPECT_EQ(expected[6].size(), 83u);
    EXPECT_EQ(f.vc.printer.output(), text);
}

// 94 months are 7 years, or 84 months, and 10 more. The term is filled in by hand, so its two
// fields must be kept in agreement. The lengths around it are multiples of 2: 4 and 6 below, 8 and
// 10 above.
TEST(RefinanceTable, PrintedHeaderOfATermOfMonthsAboveNine) {
    const RefinanceLoan loan{1178.61f, 100000.0, 12.0f, 150.0f};
    CurrentTerm term;
    term.months = 94.0f;
    term.wholeMonths = 94;
    VirtualConsole vc;
    refinanceGrid("HOUSE", loan, term, 0.5f).print(vc.console, RateGrid::Mode::Payment);
    const std::string header = std::string(21, ' ') + "   4        " + "   6        " + "  7,10        " +
                               " 8          " + "10          " + "\r\n";
    // The blank line in front ties the match to the start of a line, so the margin is checked too.
    EXPECT_NE(vc.printer.output().find("\r\n\r\n" + header), std::string::npos);
    // 36 blanks, 6 characters for the caption, 8 for the padded name and 2 for the line end make
    // 52.
    EXPECT_EQ(vc.printer.output().substr(0, 52), std::string(36, ' ') + "LOAN: HOUSE   \r\n");
}

// Rounding to cents comes before the choice of width: 9999.995 becomes 10000.00 and needs five
// places for its dollars, while 9999.994 stays at four. Smaller balances are padded to four, and
// one beyond six gets a % in front.
TEST(RefinanceTable, BalanceLadderTestsTheBalanceRoundedToCents) {
    struct Case {
        double balance;
        std::string shown;
    };
    for (const Case& c : std::vector<Case>{{9999.994, "$9999.99"},
                                           {9999.995, "$10000.00"},
                                           {99999.996, "$100000.00"},
                                           {56.78, "$  56.78"},
                                           {1234567.0, "$%1234567.00"}}) {
        SCOPED_TRACE(c.balance);
        EXPECT_EQ(balanceInDollars(c.balance), c.shown);
    }
}

// In the low payment case 1150 - 150 = 1000 just equals a month's interest on 100000 at 12 %, so
// the balance would never fall. At rate 0 a payment of 3 would take more than 33333 months. A NaN
// balance is neither above nor below zero, yet it must still end in a refusal.
TEST(RefinanceTable, LoansWithoutACurrentTermAreRefusedWithAMessage) {
    struct Case {
        const char* what;
        double balance;
        float rate;
        float escrow;
        float minimumPayment;
        int column;
        std::string message;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {"paid off", 0.0, 9.5f, 50.0f, 300.0f, 30, "THIS LOAN IS PAID OFF"},
        {"overpaid", -12.5, 9.5f, 50.0f, 300.0f, 30, "THIS LOAN IS PAID OFF"},
        {"payment too low", 100000.0, 12.0f, 150.0f, 1150.0f, 15,
         "THE PAYMENT OF THIS LOAN IS TOO LOW TO REFINANCE IT"},
        {"term too long", 100000.0, 0.0f, 0.0f, 3.0f, 15, "THE PAYMENT OF THIS LOAN IS TOO LOW TO REFINANCE IT"},
        {"damaged balance", nan, 12.0f, 150.0f, 1150.0f, 15, "THE PAYMENT OF THIS LOAN IS TOO LOW TO REFINANCE IT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefinanceFixture f;
        f.addLoan("LOAN", c.balance, c.rate, c.escrow, c.minimumPayment);
        queueKeys(f.vc.device, kDown + kEnter + kEnter);
        f.run();
        // Columns count from 1, so a message at column 30 has 29 blanks before it.
        EXPECT_EQ(f.vc.screen().trimmedRow(12), std::string(static_cast<std::size_t>(c.column - 1), ' ') + c.message);
        EXPECT_EQ(f.vc.colour(12, c.column), 15);
        // An empty row 1 shows that the title of the list is gone and no form or grid was opened.
        EXPECT_EQ(f.vc.screen().trimmedRow(1), "");
        EXPECT_GE(f.vc.device.secondsElapsed(), 3.0);
        EXPECT_EQ(f.vc.printer.output(), "");
    }
}

// The main row has rate 0 and so shows stars even under the current term, although the loan's own
// payment of 525 - 25 = 500 is known.
TEST(RefinanceTable, RateZeroUsesTheZeroRateTerm) {
    RefinanceFixture f;
    f.addLoan("FAMILY", 100000.0, 0.0f, 25.0f, 525.0f);
    f.typeToGrid();
    queueKeys(f.vc.device, kEsc);
    f.run();
    // 100000 / 500 = 200 months: 16 years 8 months.
    EXPECT_EQ(f.vc.text(4, 46, 4), "16,8");
    // 16 years 8 months lie between 15 and 20, so steps of 5 give 10 and 15 on the left, 20 and 25
    // on the right.
    EXPECT_EQ(f.vc.text(4, 22, 51), " 10          15         16,8         20          25");
    EXPECT_EQ(f.vc.text(14, 9, 7), "NO RATE");
    EXPECT_EQ(f.vc.text(14, 43, 8), "   *****");
    EXPECT_EQ(f.vc.text(15, 9, 6), " 0.500");
    EXPECT_EQ(f.vc.colour(15, 43), 15);
}

}  // namespace
}  // namespace pennywardston
