/*
 * Checks how the loan calculator works out payments for a new loan, from its menu and four-row
 * form to the rate grid on screen and on paper. Some tests queue keys on a virtual console, run
 * the whole calculator and read the screens recorded at each key; others build a grid with
 * newLoanGrid and draw or print it directly. Keys for a run must be queued before it starts. A
 * recorded screen's index is the number of keys taken before it, so a change to kStandardLoan also
 * moves kKeysToGrid.
 */
#include "calculator/new_loan_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/loan_calculator.h"
#include "shell/program_end.h"
#include "support/key_script.h"
#include "support/screen_cells.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;

// The keys that reach the grid of a new loan of 100000 at 12 % over 30 years, rows 0.5 apart:
// COMPUTE FOR NEW LOAN, then the four values.
const std::string kStandardLoan = kEnter + "100000" + kEnter + "12" + kEnter + "30" + kEnter + ".5" + kEnter;

// Keys taken before the grid first waits for a key.
constexpr std::size_t kKeysToGrid = 1 + 7 + 3 + 3 + 3;

// Runs the calculator until it returns by itself, with an empty directory because a new loan needs
// no loan file. The console belongs to the caller and outlives the run, so recorded screens,
// printer output and unread keys can be examined afterwards.
void runCalculator(VirtualConsole& vc) {
    const LoanDirectory noLoans;
    CalculatorContext context{vc.console, noLoans};
    runLoanCalculator(context);
}

// Ends each line with a carriage return and a line feed, the last one too, so a page's closing
// form feed is expected with a line end after it. An empty string stands for a blank line of the
// printout.
std::string lines(const std::vector<std::string>& each) {
    std::string text;
    for (const std::string& line : each) text += line + "\r\n";
    return text;
}

// A row of the form's box from column 2: the label in its 21 columns, then the 14 value columns.
std::string boxRow(const std::string& label, const std::string& value) {
    // The label must fit in 21 characters: the subtraction is unsigned, so a longer one would wrap
    // to a huge count of blanks and make the string constructor throw. AMOUNT OF LOAN has 14 and
    // gets 7 blanks. The value is not padded, so callers pass all 14 characters.
    return label + std::string(21 - label.size(), ' ') + "\xB3" + value + "\xB3";
}

// Index 0 is the screen shown while the calculator waits for its first key. Colour 14 marks the
// item Enter would choose, 7 the other item and 15 the title.
TEST(LoanCalculatorMenu, ShowsTitleAndTwoItemsAndEscReturns) {
    VirtualConsole vc;
    queueKeys(vc.device, kEsc);
    runCalculator(vc);
    const Screen& menu = vc.device.screensAtKeys().at(0);
    EXPECT_EQ(menu.text(1, 28, 24), "LOAN CALCULATION UTILITY");
    EXPECT_EQ(menu.colour(1, 28), 15);
    EXPECT_EQ(menu.text(3, 29, 20), "COMPUTE FOR NEW LOAN");
    EXPECT_EQ(menu.colour(3, 29), 14);
    EXPECT_EQ(menu.text(4, 29, 23), "REFINANCE EXISTING LOAN");
    EXPECT_EQ(menu.colour(4, 29), 7);
    EXPECT_EQ(menu.trimmedRow(24), "");
    EXPECT_EQ(vc.device.keysLeft(), 0u);
}

// The standard loan takes 17 keys to reach the grid, so index 16 is the form at the last Enter,
// with three rows accepted and the fourth still open. One screen thus covers both looks of a row:
// colour 7 without help once accepted, colour 15 with help while it is worked on.
TEST(NewLoanForm, DrawsBoxLabelsAndTheAcceptedValues) {
    VirtualConsole vc;
    queueKeys(vc.device, kStandardLoan + kEsc);
    runCalculator(vc);
    // The form as it stands when Enter accepts the increment.
    const Screen& form = vc.device.screensAtKeys().at(kKeysToGrid - 1);
    EXPECT_EQ(form.text(1, 31, 17), "NEW LOAN PAYMENTS");
    // A border row is 1 + 21 + 1 + 14 + 1 = 38 characters, which puts the upright lines at columns
    // 1, 23 and 38, where the checks on row 7 look for them.
    EXPECT_EQ(form.row(4).substr(0, 38), "\xDA" + std::string(21, '\xC4') + "\xC2" + std::string(14, '\xC4') + "\xBF");
    EXPECT_EQ(form.row(7).substr(0, 38).front(), '\xB3');
    EXPECT_EQ(form.text(7, 23, 1), "\xB3");
    EXPECT_EQ(form.text(7, 38, 1), "\xB3");
    EXPECT_EQ(form.row(9).substr(0, 38), "\xC0" + std::string(21, '\xC4') + "\xC1" + std::string(14, '\xC4') + "\xD9");
    EXPECT_EQ(form.colour(9, 1), 15);

    // Starting at column 2 skips the left border, leaving 21 + 1 + 14 + 1 = 37 characters to
    // compare. Typed digits come back formatted: 100000 must read $100,000.00 and 12 must read
    // 12.000 %.
    EXPECT_EQ(form.text(5, 2, 37), boxRow("AMOUNT OF LOAN", "  $100,000.00 "));
    EXPECT_EQ(form.text(6, 2, 37), boxRow("INTEREST RATE", "     12.000 % "));
    EXPECT_EQ(form.text(7, 2, 37), boxRow("LOAN LENGTH (YEARS)", "           30 "));
    EXPECT_EQ(form.colour(5, 2), 7);
    EXPECT_EQ(form.colour(5, 26), 7);
    EXPECT_EQ(form.colour(7, 36), 7);
    // The increment row is being worked on: label and typing in colour 15, its help at column 40.
    EXPECT_EQ(form.text(8, 2, 37), boxRow("RATE INCREMENT", "      0.500 % "));
    EXPECT_EQ(form.colour(8, 2), 15);
    EXPECT_EQ(form.colour(8, 34), 15);
    EXPECT_EQ(form.colour(8, 36), 15);
    EXPECT_EQ(form.text(8, 40, 18), "INTEREST RATE STEP");
    EXPECT_EQ(form.colour(8, 40), 7);
    // Help texts of accepted rows are gone.
    EXPECT_EQ(form.text(5, 40, 41), std::string(41, ' '));
    EXPECT_EQ(form.text(7, 40, 41), std::string(41, ' '));
}

// The keys are Enter, 5, Enter and Esc, numbered from 0. Index 1 is therefore the amount row
// before the 5 is typed, and index 3 the rate row just after the amount was accepted. An untouched
// rate shows a bare 0, not 0.000, with its percent sign already in column 36.
TEST(NewLoanForm, HelpTextAndPercentSignOfTheRateRowBeforeTyping) {
    VirtualConsole vc;
    queueKeys(vc.device, kEnter + "5" + kEnter + kEsc);
    runCalculator(vc);
    const Screen& amount = vc.device.screensAtKeys().at(1);
    EXPECT_EQ(amount.text(5, 40, 29), "ENTER THE INITIAL LOAN AMOUNT");
    EXPECT_EQ(amount.text(5, 24, 9), "       $0");
    const Screen& rate = vc.device.screensAtKeys().at(3);
    EXPECT_EQ(rate.text(6, 40, 28), "ENTER THE MAIN INTEREST RATE");
    EXPECT_EQ(rate.text(6, 25, 12), "     0     %");
    EXPECT_EQ(rate.colour(6, 36), 15);
    EXPECT_EQ(rate.colour(6, 2), 15);
}

// The first part proves a refusal by where the next digit lands; the second proves that Esc leaves
// by a key that stays unread.
TEST(NewLoanForm, ValuesOfZeroAreRefusedAndEscInAnyFieldLeaves) {
    // Enter on a length of 0 keeps the field open: the 3 that follows is the length.
    VirtualConsole vc;
    // Chooses the new loan and fills amount and rate, so the Enter that opens the next line meets
    // a length of 0.
    queueKeys(vc.device, kEnter + "1000" + kEnter + "5" + kEnter);
    queueKeys(vc.device, kEnter + "3" + kEnter);
    // The leading Enter meets an increment of 0 and must be refused as well; the 1 then becomes
    // the step, and Esc leaves the grid.
    queueKeys(vc.device, kEnter + "1" + kEnter + kEsc);
    runCalculator(vc);
    // Column 46 heads the middle one of the five lengths, the loan's own. Had the Enter on 0 been
    // accepted, the 3 would have gone to the increment row instead.
    EXPECT_EQ(vc.text(4, 46, 3), "  3");
    EXPECT_EQ(vc.device.keysLeft(), 0u);

    // The number of rows filled before Esc picks the row under test: with field at 2, amount and
    // rate each take a 7, and Esc arrives in the length row.
    for (int field = 0; field < 4; ++field) {
        SCOPED_TRACE(field);
        VirtualConsole each;
        queueKeys(each.device, kEnter);
        for (int before = 0; before < field; ++before) queueKeys(each.device, "7" + kEnter);
        queueKeys(each.device, kEsc + "X");
        runCalculator(each);
        // The X must remain: if Esc went back just to the calculator's menu, the menu would have
        // read it.
        EXPECT_EQ(each.device.keysLeft(), 1u);
        EXPECT_EQ(each.printer.output(), "");
    }
}

// The loan's own length stands third, with two shorter and two longer ones around it. The cases
// lie on both sides of each change of step: 7 years still go by 1, 8 and 14 by 2, 15 by 5, so 14
// gives 10 to 18 and 15 gives 5 to 25. A length of 0 or less is headed NONE, as for 1 year, where
// the first two would be -1 and 0.
TEST(NewLoanGrid, ColumnLengthsFollowTheStepOfTheMainLength) {
    struct Case {
        std::int16_t years;
        std::vector<std::string> headers;
    };
    const std::vector<Case> cases = {
        {1, {"NONE", "NONE", "  1", "  2", "  3"}},      {7, {"  5", "  6", "  7", "  8", "  9"}},
        {8, {"  4", "  6", "  8", " 10", " 12"}},        {14, {" 10", " 12", " 14", " 16", " 18"}},
        {15, {"  5", " 10", " 15", " 20", " 25"}},       {99, {" 89", " 94", " 99", "104", "109"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.years);
        VirtualConsole vc;
        newLoanGrid(50000.0, 8.0f, c.years, 0.25f).draw(vc.console, RateGrid::Mode::Payment);
        for (int k = 0; k < 5; ++k) {
            // NONE has four characters and a number three, so the width to compare comes from the
            // expected text. Both start at the same column, and the columns are 12 apart.
            const std::size_t width = c.headers[static_cast<std::size_t>(k)].size();
            EXPECT_EQ(vc.text(4, 22 + 12 * k, static_cast<int>(width)), c.headers[static_cast<std::size_t>(k)]);
            EXPECT_EQ(vc.colour(4, 22 + 12 * k), 15);
        }
    }
    // A one-year loan has NONE over its first two columns. Their cells must show stars even in row
    // 14, the row of the loan's own rate, and in plain colour 7 instead of that row's highlight.
    VirtualConsole vc;
    newLoanGrid(50000.0, 8.0f, 1, 0.25f).draw(vc.console, RateGrid::Mode::Payment);
    EXPECT_EQ(vc.text(14, 19, 8), "   *****");
    EXPECT_EQ(vc.colour(14, 19), 7);
    EXPECT_EQ(vc.text(14, 31, 8), "   *****");
}

// The main rate is the ninth of 17 rows, so the first stands for 2 - 8 * 0.5 = -2 % and the fifth
// for exactly 0. Screen rows 6 to 10 therefore have no rate, and row 11 starts at 0.500. Such rows
// are kept, not dropped, which holds the main rate on row 14.
TEST(NewLoanGrid, RatesNotAboveZeroAreNoRateRowsWithStarCells) {
    VirtualConsole vc;
    RateGrid grid = newLoanGrid(5000.0, 2.0f, 10, 0.5f);
    ASSERT_EQ(grid.rows().size(), 17u);
    grid.draw(vc.console, RateGrid::Mode::Payment);
    for (int row = 6; row <= 10; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(vc.text(row, 9, 7), "NO RATE");
        EXPECT_EQ(vc.colour(row, 9), 15);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(vc.text(row, 19 + 12 * k, 8), "   *****");
            EXPECT_EQ(vc.colour(row, 19 + 12 * k), 7);
        }
    }
    EXPECT_EQ(vc.text(11, 9, 6), " 0.500");
    EXPECT_NE(vc.text(11, 19, 8), "   *****");
    EXPECT_EQ(vc.text(14, 9, 6), " 2.000");
    EXPECT_EQ(vc.text(22, 9, 6), " 6.000");
}

TEST(NewLoanGrid, AStepOfOneTenthStillReachesTheTopRate) {
    // Eight steps of 0.1 added in singles end at 8.8000021, past 8 + 8 * 0.1 as a single: only
    // the row limit's allowance keeps the seventeenth row.
    VirtualConsole vc;
    RateGrid grid = newLoanGrid(100000.0, 8.0f, 30, 0.1f);
    grid.draw(vc.console, RateGrid::Mode::Payment);
    const char* const rates[] = {" 7.200", " 7.300", " 7.400", " 7.500", " 7.600", " 7.700",
                                 " 7.800", " 7.900", " 8.000", " 8.100", " 8.200", " 8.300",
                                 " 8.400", " 8.500", " 8.600", " 8.700", " 8.800"};
    for (int j = 0; j < 17; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(vc.text(6 + j, 9, 6), rates[j]);
        EXPECT_EQ(vc.colour(6 + j, 9), 15);
    }
    // The allowance must not let in an eighteenth row, which would land here on row 23.
    EXPECT_EQ(vc.text(23, 1, 80), std::string(80, ' '));

    testing::expectCells(vc.screen(), {{22, 19, "  886.90", 9},
                                       {22, 31, "  825.54", 9},
                                       {22, 43, "  790.27", 15},
                                       {22, 55, "  769.08", 9},
                                       {22, 67, "  756.00", 9}});
    // The count has to be certain before index 16 is used. The screen shows 8.800 for 8.8 and for
    // 8.8000021 alike, so just these exact comparisons notice a change in how the single-precision
    // rates are added up.
    ASSERT_EQ(grid.rows().size(), 17u);
    EXPECT_EQ(grid.rows().at(16).rate, 8.8000021f);
    EXPECT_EQ(grid.payment(grid.rows().at(16), 2), 790.27435302734375f);
}

// Colour 14 marks the cell of the loan's own rate and length, 15 the rest of its row and column,
// and 9 the cells outside them.
TEST(NewLoanGrid, PaymentModeShowsPaymentsAndMarksTheMainRowAndColumn) {
    VirtualConsole vc;
    queueKeys(vc.device, kStandardLoan + kEsc);
    runCalculator(vc);

    EXPECT_EQ(vc.text(1, 34, 13), "LOAN: $100000");
    EXPECT_EQ(vc.colour(1, 34), 15);
    EXPECT_EQ(vc.text(3, 40, 5), "YEARS");
    EXPECT_EQ(vc.text(14, 1, 4), "RATE");
    EXPECT_EQ(vc.text(4, 22, 51), " 20          25          30          35          40");
    EXPECT_EQ(vc.screen().trimmedRow(24),
              "<P> FOR PRINTOUT" + std::string(40, ' ') + "<S> TO SWITCH MODES");
    EXPECT_EQ(vc.colour(24, 1), 7);

    testing::expectCells(vc.screen(), {{14, 43, " 1028.61", 14},
                                       {14, 31, " 1053.22", 15},
                                       {13, 43, "  990.29", 15},
                                       {13, 31, " 1016.47", 9},
                                       {6, 19, "  836.44", 9},
                                       {22, 67, " 1335.65", 9}});
    // Building the grid from the values typed above gives access to the numbers behind the screen.
    // Row index 8 lies on screen row 6 + 8 = 14, and column index 2 is the loan's own length. That
    // payment is also the base from which differences are taken.
    RateGrid grid = newLoanGrid(100000.0, 12.0f, 30, 0.5f);
    EXPECT_EQ(grid.rows().at(8).screenRow, 14);
    EXPECT_TRUE(grid.rows().at(8).main);
    EXPECT_EQ(grid.payment(grid.rows().at(8), 2), 1028.612548828125f);
    EXPECT_EQ(grid.setup().basePayment, 1028.612548828125f);
}

// One key past the first grid screen is the view after s, two past it the view after p, and
// printing must change neither screen nor mode. In difference mode the main cell keeps its payment
// in colour 15, while dearer cells use 12 and cheaper ones 10: 1053.22 - 1028.61 gives +24.61.
TEST(NewLoanGrid, SKeySwitchesToDifferencesAndLowerCasePPrintsKeepingTheMode) {
    VirtualConsole vc;
    queueKeys(vc.device, kStandardLoan + "sp" + kDown);
    runCalculator(vc);
    EXPECT_EQ(vc.device.keysLeft(), 0u);
    // The arrow left the grid whole: the next key read is the next key typed, not its scan code.
    queueKeys(vc.device, "Q");
    EXPECT_EQ(vc.console.waitKey(), 'Q');

    const Screen& afterSwitch = vc.device.screensAtKeys().at(kKeysToGrid + 1);
    const Screen& afterPrint = vc.device.screensAtKeys().at(kKeysToGrid + 2);
    EXPECT_EQ(afterPrint, afterSwitch);
    testing::expectCells(afterPrint, {{14, 43, " 1028.61", 15},
                                      {14, 31, "  +24.61", 12},
                                      {14, 55, "  -13.06", 10},
                                      {13, 43, "  -38.32", 10},
                                      {15, 43, "  +38.65", 12}});
    // The printout is the difference grid.
    EXPECT_NE(vc.printer.output().find("  RATE   12.000      +72.47      +24.61     1028.61      -13.06      -20.11\r\n"),
              std::string::npos);
}

// The main cell reads 1028.61 in both modes, so its colour has to tell them apart: 14 for
// payments, 15 for differences. Its left neighbour is checked by text, which would be +24.61 in
// difference mode.
TEST(NewLoanGrid, SecondSwitchReturnsToPayments) {
    VirtualConsole vc;
    queueKeys(vc.device, kStandardLoan + "SS" + kEnter);
    runCalculator(vc);
    EXPECT_EQ(vc.text(14, 31, 8), " 1053.22");
    EXPECT_EQ(vc.colour(14, 43), 14);
}

// The amount is rounded first and its width chosen afterwards. 9999.60 becomes 10000 and needs
// five places; a width picked from the raw amount would be four. A number too wide for its places
// gets a % in front, as 1000000 does, and a small one is padded to four places, hence the blank in
// $ 150.
TEST(NewLoanGrid, LoanLadderTestsTheAmountRoundedToWholeDollars) {
    struct Case {
        double amount;
        std::string shown;
    };
    for (const Case& c : std::vector<Case>{{9999.60, "$10000"},
                                           {9999.40, "$9999"},
                                           {9999.50, "$10000"},
                                           {99999.50, "$100000"},
                                           {150.0, "$ 150"},
                                           {999999.99, "$%1000000"}}) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(wholeDollars(c.amount), c.shown);
    }
    VirtualConsole vc;
    newLoanGrid(9999.60, 8.0f, 10, 0.25f).draw(vc.console, RateGrid::Mode::Payment);
    EXPECT_EQ(vc.text(1, 34, 13), "LOAN: $10000 ");
}

// Prints a grid that was never drawn, so the page must not depend on the screen. RATE stands on
// the line of the main rate alone.
TEST(NewLoanGridPrintout, PaymentModeByteForByte) {
    VirtualConsole vc;
    newLoanGrid(100000.0, 12.0f, 30, 0.5f).print(vc.console, RateGrid::Mode::Payment);
    const std::string header = "                       20          25          30          35          40         ";
    // A margin of 22 and five columns of 12 make 22 + 5 * 12 = 82. The trailing blanks are part of
    // the output, and a lost one shows up more clearly here than in the long comparison below.
    EXPECT_EQ(header.size(), 82u);
    EXPECT_EQ(vc.printer.output(),
              lines({"                                    LOAN: $100000",
                     "",
                     "",
                     "                                      YEARS",
                     "",
                     header,
                     "          8.000      836.44      771.82      733.76      710.26      695.31",
                     "          8.500      867.82      805.23      768.91      746.86      733.09",
                     "          9.000      899.73      839.20      804.62      783.99      771.36",
                     "          9.500      932.13      873.70      840.85      821.61      810.06",
                     "         10.000      965.02      908.70      877.57      859.67      849.15",
                     "         10.500      998.38      944.18      914.74      898.13      888.57",
                     "         11.000     1032.19      980.11      952.32      936.96      928.29",
                     "         11.500     1066.43     1016.47      990.29      976.11      968.28",
                     "  RATE   12.000     1101.09     1053.22     1028.61     1015.55     1008.50",
                     "         12.500     1136.14     1090.35     1067.26     1055.25     1048.92",
                     "         13.000     1171.58     1127.84     1106.20     1095.19     1089.51",
                     "         13.500     1207.37     1165.64     1145.41     1135.34     1130.26",
                     "         14.000     1243.52     1203.76     1184.87     1175.67     1171.14",
                     "         14.500     1280.00     1242.16     1224.56     1216.17     1212.13",
                     "         15.000     1316.79     1280.83     1264.44     1256.81     1253.22",
                     "         15.500     1353.88     1319.75     1304.52     1297.58     1294.40",
                     "         16.000     1391.26     1358.89     1344.76     1338.47     1335.65",
                     "\f"}));
}

TEST(NewLoanGridPrintout, DifferenceModeWithNoneColumnsAndNoRateRowsByteForByte) {
    VirtualConsole vc;
    newLoanGrid(5000.0, 2.0f, 1, 0.5f).print(vc.console, RateGrid::Mode::Difference);
    // The five lines for -2 to 0 % are identical, the blank at the end included, so one string
    // serves for each.
    const std::string stars = "         NO RATE      *****       *****       *****       *****       ***** ";
    EXPECT_EQ(vc.printer.output(),
              lines({"                                    LOAN: $5000",
                     "",
                     "",
                     "                                      YEARS",
                     "",
                     "                      NONE        NONE          1           2           3         ",
                     stars, stars, stars, stars, stars,
                     "          0.500      *****       *****        -3.40     -211.77     -281.23",
                     "          1.000      *****       *****        -2.27     -210.68     -280.15",
                     "          1.500      *****       *****        -1.13     -209.59     -279.07",
                     "  RATE    2.000      *****       *****       421.19     -208.49     -277.98",
                     "          2.500      *****       *****        +1.14     -207.39     -276.89",
                     "          3.000      *****       *****        +2.27     -206.29     -275.79",
                     "          3.500      *****       *****        +3.41     -205.18     -274.68",
                     "          4.000      *****       *****        +4.56     -204.07     -273.57",
                     "          4.500      *****       *****        +5.70     -202.96     -272.46",
                     "          5.000      *****       *****        +6.84     -201.84     -271.34",
                     "          5.500      *****       *****        +7.99     -200.72     -270.21",
                     "          6.000      *****       *****        +9.14     -199.59     -269.08",
                     "\f"}));
}

TEST(NewLoanGridPrintout, PrinterFailureRetriesOnlyTheFailedPiece) {
    // An undisturbed printout supplies the expected text, so this test keeps working when the
    // layout changes.
    VirtualConsole clean;
    newLoanGrid(100000.0, 12.0f, 30, 0.5f).print(clean.console, RateGrid::Mode::Payment);

    for (int failing : {0, 7, 40, 200}) {
        SCOPED_TRACE(failing);
        VirtualConsole vc;
        std::vector<FailureKind> codes;
        // A handler that returns lets the printout go on. One recorded failure together with
        // unchanged output means the failed piece was sent again, with nothing before it repeated
        // and nothing after it lost.
        vc.console.setPrinterFailureHandler([&codes](FailureKind code) { codes.push_back(code); });
        vc.printer.failWrite(failing, FailureKind::PrinterNotReady);
        newLoanGrid(100000.0, 12.0f, 30, 0.5f).print(vc.console, RateGrid::Mode::Payment);
        EXPECT_EQ(codes, std::vector<FailureKind>{FailureKind::PrinterNotReady});
        EXPECT_EQ(vc.printer.output(), clean.printer.output());
        // The grid arrives whole as one printout.
        EXPECT_EQ(vc.printer.jobs(), std::vector<std::string>{clean.printer.output()});
    }
}

// A handler that throws is the other way out of a printer failure. ProgramEnd has to pass through
// the printing, the grid's key handling and the calculator without being caught on the way.
TEST(NewLoanGridPrintout, EscAtThePrinterMessageEndsTheProgram) {
    VirtualConsole vc;
    vc.console.setPrinterFailureHandler([](FailureKind) { throw ProgramEnd{1}; });
    vc.printer.failWrite(3, FailureKind::PrinterFault);
    queueKeys(vc.device, kStandardLoan + "P");
    EXPECT_THROW(runCalculator(vc), ProgramEnd);
}

}  // namespace
}  // namespace pennywardston
