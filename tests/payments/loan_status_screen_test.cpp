/*
 * Shows loans on the status screen and compares the text and colours cell by cell. Each StatusRun
 * writes a loan file, loads it, queues one key and keeps the screen as it stood when that key was
 * read. The tests then read three areas: the payment history on the left, the totals and early
 * payoff boxes from column 45 on, and the payoff month or a warning at the bottom. The figures
 * come from the stored records, so the numbers in each test are chosen to give terms and totals
 * that can be worked out by hand.
 */
#include "payments/loan_status_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "loan/loan_file.h"
#include "loan/loan_state.h"
#include "support/key_script.h"
#include "support/loan_files.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using testing::headerRecord;
using testing::stateRecord;
using testing::VirtualConsole;

// The byte that forms the upright edge of the boxes, kept as a string so that it can be joined to
// the text of a row.
const std::string V = "\xB3";
// The width leaves out the two corners: 29 gives a border of 31 columns. The first corner is made
// a string first, because adding two chars would add their numbers.
std::string line(char left, int width, char right) {
    return std::string(1, left) + std::string(static_cast<std::size_t>(width), '\xC4') + right;
}
const std::string kTop31 = line('\xDA', 29, '\xBF');
const std::string kBottom31 = line('\xC0', 29, '\xD9');
const std::string kBottom42 = line('\xC0', 40, '\xD9');

// A payment at 6 % unless said otherwise.
LoanRecord payment(std::int16_t monthDay, std::int16_t year, double balanceBefore, float escrow, float amount,
                   float rate = 6.0f) {
    // The rate comes before the escrow in this call but last in the helper's own parameters, where
    // it can have a default.
    return testing::paymentRecord(monthDay, year, balanceBefore, rate, escrow, amount);
}

// A loan file holding `payments`, then the state record, then the header; shown once on the
// status screen, which is left by one key.
struct StatusRun {
    // Takes the payments by value because the state record is added to them; it must come last,
    // after the payments.
    StatusRun(std::vector<LoanRecord> records, const LoanRecord& state, const LoanRecord& header) {
        records.push_back(state);
        testing::writeLoan(vc.folder, "HOUSE.MLY", header, records);
        LoanFile file = LoanFile::open(vc.folder.handle(), "HOUSE.MLY");
        LoanState loaded = LoanState::load(file);
        LoanEntry entry{"HOUSE   ", LoanKind::Monthly};
        LoanContext context{vc.console, months, entry, file, loaded};
        // Queued before the screen is shown, since the screen ends by reading a key.
        testing::queueKeys(vc.device, "x");
        showLoanStatus(context);
        // at() throws if no key was ever read, so a screen that returned without waiting fails the
        // test.
        shown = vc.device.screensAtKeys().at(0);
        keysLeft = vc.device.keysLeft();
        colourAfter = vc.console.colour();
    }

    std::string text(int row, int column, int length) const { return shown.text(row, column, length); }
    int colour(int row, int column) const { return shown.colour(row, column); }
    // Columns 45 to 75, the right-hand boxes.
    std::string box(int row) const { return text(row, 45, 31); }

    VirtualConsole vc;
    MonthTable months;
    // Kept here because the file, the state and the context end with the constructor, while the
    // tests look at the results afterwards.
    Screen shown;
    std::size_t keysLeft = 0;
    int colourAfter = 0;
};

// A header of 1 January 2010 unless said otherwise.
LoanRecord header(float minimumPayment, std::int16_t monthDay = 101, std::int16_t year = 2010) {
    return headerRecord(monthDay, year, minimumPayment);
}

// One payment on 15 May 2012 leaves 100000.00: 300.00 interest, 400.00 principal, 200.00 escrow.
StatusRun thirtyYearLoan(float minimumPayment) {
    // The principal is the fall in the balance, 100400.00 to 100000.00, and the interest is what
    // is left of 900.00 after 400.00 principal and 200.00 escrow. A month at 6 % on that balance
    // would be 502.00, so 300.00 shows that the stored records are used and not the rate.
    return StatusRun({payment(515, 2012, 100400.0, 200.0f, 900.0f)}, stateRecord(100000.0, 6.0f, 200.0f),
                     header(minimumPayment));
}

// Of the 800.00, 200.00 is escrow, so 600.00 a month goes against 100000.00 at 0.5 % a month. That
// takes 359.25 months, rounded up to 360, which is 30 years and leads from May 2012 to May 2042.
TEST(LoanStatusScreen, ThirtyYearLoanShowsHistoryTotalsEarlyPayoffAndPayoffMonth) {
    StatusRun run = thirtyYearLoan(800.0f);

    EXPECT_EQ(run.text(1, 36, 8), "HOUSE   ");
    EXPECT_EQ(run.colour(1, 36), 15);
    EXPECT_EQ(run.text(2, 1, 42), line('\xDA', 40, '\xBF'));
    EXPECT_EQ(run.text(3, 1, 42), V + "       STATUS (LAST 15 PAYMENTS)        " + V);
    EXPECT_EQ(run.text(4, 1, 42), V + "    DATE          INT    PRIN     PMNT  " + V);
    EXPECT_EQ(run.text(5, 1, 42), V + " MAY 15, 2012   300.00  400.00   900.00 " + V);
    EXPECT_EQ(run.colour(5, 1), 15);
    EXPECT_EQ(run.colour(5, 3), 7);
    EXPECT_EQ(run.colour(5, 40), 7);
    EXPECT_EQ(run.colour(5, 42), 15);
    EXPECT_EQ(run.text(6, 1, 42), kBottom42);

    EXPECT_EQ(run.box(2), kTop31);
    EXPECT_EQ(run.box(3), V + "         TOTALS PAID         " + V);
    EXPECT_EQ(run.box(4), V + " TYPE          TOTAL     PCT " + V);
    // The percentages are shares of the 900.00 paid: 300.00 is 33.3.
    EXPECT_EQ(run.box(5), V + " PRINCIPAL:    400.00   44.4 " + V);
    EXPECT_EQ(run.box(6), V + " INTEREST:     300.00   33.3 " + V);
    EXPECT_EQ(run.box(7), V + " ESCROW:       200.00   22.2 " + V);
    EXPECT_EQ(run.box(8), V + " TOTAL:        900.00        " + V);
    EXPECT_EQ(run.box(9), kBottom31);
    EXPECT_EQ(run.colour(5, 46), 7);
    EXPECT_EQ(run.colour(8, 46), 15);

    // Each row pays the loan off two years sooner. For 28 years, 336 months, the loan needs 615.12
    // a month; with 200.00 escrow that is 815.12, or 15.12 more than the minimum. Ten terms, three
    // heading lines and the bottom border fill rows 10 to 23.
    const std::vector<std::string> payoffBox = {
        kTop31,
        V + "      EARLY PAYOFF INFO      " + V,
        V + "  YRS,MTH      PMT     XTRA  " + V,
        V + "   30         800.00    ---  " + V,
        V + "   28         815.12  +15.12 " + V,
        V + "   26         833.68  +33.68 " + V,
        V + "   24         855.98  +55.98 " + V,
        V + "   22         883.07  +83.07 " + V,
        V + "   20         916.43 +116.43 " + V,
        V + "   18         958.16 +158.16 " + V,
        V + "   16        1011.44 +211.44 " + V,
        V + "   14        1081.24 +281.24 " + V,
        V + "   12        1175.85 +375.85 " + V,
        kBottom31,
    };
    for (std::size_t i = 0; i < payoffBox.size(); ++i) EXPECT_EQ(run.box(10 + static_cast<int>(i)), payoffBox[i]) << i;
    for (int row = 10; row <= 23; ++row) {
        EXPECT_EQ(run.colour(row, 45), 15) << row;
        EXPECT_EQ(run.colour(row, 75), 15) << row;
    }
    // The columns of the last digits or of figures in the row of 28 years: figures are in colour
    // 7, the borders in 15.
    for (int column : {49, 59, 66, 73}) EXPECT_EQ(run.colour(14, column), 7) << column;
    EXPECT_EQ(run.colour(13, 70), 7);
    // The blank between the figures and the border keeps the border's colour.
    EXPECT_EQ(run.colour(13, 74), 15);

    EXPECT_EQ(run.text(22, 1, 37), "Your payoff month (minimum payments) ");
    EXPECT_EQ(run.text(23, 1, 16), "is MAY, 2042    ");
    EXPECT_EQ(run.colour(22, 1), 15);
    EXPECT_EQ(run.colour(23, 12), 15);
    EXPECT_EQ(run.text(24, 1, 80), std::string(80, ' '));
    EXPECT_EQ(run.keysLeft, 0u);
    EXPECT_EQ(run.colourAfter, 7);
}

// 700.00 less 200.00 escrow leaves 500.00, exactly one month's interest at 0.5 % on 100000.00. The
// balance would never fall, so equality must count as too low, and there is no term to show.
TEST(LoanStatusScreen, MinimumPaymentEqualToTheInterestBlinksAWarningAndHasNoPayoffBox) {
    StatusRun run = thirtyYearLoan(700.0f);
    for (int row = 10; row <= 22; ++row) EXPECT_EQ(run.box(row), std::string(31, ' ')) << row;
    EXPECT_EQ(run.text(22, 1, 80), std::string(80, ' '));
    const std::string warning = "CHANGE YOUR MINIMUM PAYMENT - IT'S TOO LOW TO PAY YOUR INTEREST";
    // Eight blanks, 63 characters and nine blanks fill the 80 columns, so the text begins at
    // column 9.
    EXPECT_EQ(run.text(23, 1, 80), "        " + warning + "         ");
    for (int column = 9; column < 9 + static_cast<int>(warning.size()); ++column)
        ASSERT_EQ(run.colour(23, column), 31) << column;
    EXPECT_EQ(run.colourAfter, 7);
}

// With nothing paid there is no total to take a share of, so the percentages are left blank. The
// history closes directly under its heading, and the months count from the origination date.
TEST(LoanStatusScreen, NoPaymentsShowsAnEmptyHistoryZeroTotalsAndCountsFromOrigination) {
    StatusRun run({}, stateRecord(100000.0, 6.0f, 200.0f), header(800.0f, 1105, 2011));
    EXPECT_EQ(run.text(5, 1, 42), kBottom42);
    EXPECT_EQ(run.text(6, 1, 42), std::string(42, ' '));
    EXPECT_EQ(run.box(5), V + " PRINCIPAL:      0.00        " + V);
    EXPECT_EQ(run.box(6), V + " INTEREST:       0.00        " + V);
    EXPECT_EQ(run.box(7), V + " ESCROW:         0.00        " + V);
    EXPECT_EQ(run.box(8), V + " TOTAL:          0.00        " + V);
    // 360 months from November 2011.
    EXPECT_EQ(run.text(23, 1, 20), "is NOVEMBER, 2041   ");
}

// December is where the division by 12 leaves nothing over. Month 372 counted from January 2012
// gives 31 years and 0 months, which must read as December 2042 and not as a month of 2043.
TEST(LoanStatusScreen, APayoffInDecemberStaysInItsYear) {
    struct Case {
        const char* what;
        std::vector<LoanRecord> payments;
        LoanRecord state;
        LoanRecord header;
        std::string payoff;
    };
    const std::vector<Case> cases = {
        // 360 months from December 2012: the 372nd month counted from January 2012.
        {"from the last payment", {payment(1215, 2012, 100400.0, 200.0f, 900.0f)}, stateRecord(100000.0, 6.0f, 200.0f),
         header(800.0f), "is DECEMBER, 2042 "},
        // 3000.00 at no interest and 500.00 a month: 6 months from June, the 12th month itself.
        {"from the origination", {}, stateRecord(3000.0, 0.0f, 0.0f), header(500.0f, 601, 2011), "is DECEMBER, 2011 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatusRun run(c.payments, c.state, c.header);
        EXPECT_EQ(run.text(22, 1, 37), "Your payoff month (minimum payments) ");
        // Left of the early payoff box, whose bottom border may share the row.
        EXPECT_EQ(run.text(23, 1, 44), c.payoff + std::string(44 - c.payoff.size(), ' '));
        EXPECT_EQ(run.colour(23, 1), 15);
        EXPECT_EQ(run.colour(23, 16), 15);
    }
}

// The months run from January 2000 to April 2001. The first payment drops out of the history, so
// row 5 is February 2000, row 16 the thirteenth payment and row 19 the sixteenth. The totals still
// cover all sixteen: 16 times 85.00 is 1360.00 out of 1600.00.
TEST(LoanStatusScreen, SixteenPaymentsShowTheLastFifteen) {
    std::vector<LoanRecord> payments;
    double balance = 2000.0;
    for (int i = 1; i <= 16; ++i) {
        // Each pays 100.00 of which 10.00 escrow and 5.00 interest.
        std::int16_t monthDay = static_cast<std::int16_t>(((i - 1) % 12 + 1) * 100 + 1);
        payments.push_back(payment(monthDay, static_cast<std::int16_t>(2000 + (i - 1) / 12), balance, 10.0f, 100.0f));
        balance -= 85.0;
    }
    // The balance has come down from 2000.00 to 640.00 by now, which makes the last payment's
    // principal 85.00 like the others.
    StatusRun run(payments, stateRecord(balance, 6.0f, 10.0f), header(100.0f));
    EXPECT_EQ(run.text(5, 1, 42), V + " FEB  1, 2000     5.00   85.00   100.00 " + V);
    EXPECT_EQ(run.text(16, 1, 42), V + " JAN  1, 2001     5.00   85.00   100.00 " + V);
    EXPECT_EQ(run.text(19, 1, 42), V + " APR  1, 2001     5.00   85.00   100.00 " + V);
    EXPECT_EQ(run.text(20, 1, 42), kBottom42);
    EXPECT_EQ(run.box(5), V + " PRINCIPAL:   1360.00   85.0 " + V);
    EXPECT_EQ(run.box(8), V + " TOTAL:       1600.00        " + V);
}

TEST(LoanStatusScreen, ADayBelowTenIsRightAlignedInThreeColumns) {
    StatusRun run({payment(305, 2012, 1000.0, 0.0f, 100.0f)}, stateRecord(905.0, 6.0f, 0.0f), header(100.0f));
    EXPECT_EQ(run.text(5, 3, 13), "MAR  5, 2012 ");
}

// Without interest the term is a plain division, and the usual annuity formula would divide by
// zero.
TEST(LoanStatusScreen, ZeroRateTakesTheBalanceOverTheMonths) {
    // 12000.00 at 500.00 a month: 24 months; 400.00 more pays off in 14.
    StatusRun run({payment(131, 2012, 12500.0, 0.0f, 500.0f, 0.0f)}, stateRecord(12000.0, 0.0f, 0.0f),
                  header(500.0f));
    // The term is written as years, then a comma and the months left over. It falls by two months
    // a row here: 24, 22 (1,10) at 12000.00 / 22 = 545.45, and so on to 14 (1,2) at 857.14 in row
    // 18.
    EXPECT_EQ(run.box(13), V + "    2         500.00    ---  " + V);
    EXPECT_EQ(run.box(14), V + "    1,10      545.45  +45.45 " + V);
    EXPECT_EQ(run.box(18), V + "    1,2       857.14 +357.14 " + V);
    EXPECT_EQ(run.box(19), kBottom31);
    EXPECT_EQ(run.text(23, 1, 17), "is JANUARY, 2014 ");
}

// A zero balance gives a term of 0 months. The box keeps that one row, and the payoff month is the
// month of the last payment itself.
TEST(LoanStatusScreen, PaidOffLoanShowsNoTermsAndThePayoffInTheMonthOfTheLastPayment) {
    StatusRun run({payment(815, 2019, 700.0, 0.0f, 703.5f)}, stateRecord(0.0, 6.0f, 0.0f), header(800.0f));
    EXPECT_EQ(run.box(13), V + "    0         800.00    ---  " + V);
    EXPECT_EQ(run.box(14), kBottom31);
    EXPECT_EQ(run.text(23, 1, 16), "is AUGUST, 2019 ");
}

// A month's interest is 8.33, so 8.34 just covers it and the loan does end, if only after some
// 71,000 years. This is neither the warning about a low payment nor a term that the table can
// show.
TEST(LoanStatusScreen, ATermBeyondTheMonthCountSaysTheYearsInstead) {
    // 0.01 % on 1,000,000.00 paid at 8.34 a month: about 855,000 months.
    StatusRun run({payment(515, 2012, 1000000.0, 0.0f, 8.34f, 0.01f)}, stateRecord(1000000.0, 0.01f, 0.0f),
                  header(8.34f));
    for (int row = 10; row <= 24; ++row) EXPECT_EQ(run.box(row), std::string(31, ' ')) << row;
    EXPECT_EQ(run.text(22, 1, 37), "Your payoff month (minimum payments) ");
    // 2730 years are 32,760 months.
    EXPECT_EQ(run.text(23, 1, 29), "is more than 2730 years away ");
    EXPECT_EQ(run.colour(23, 1), 15);
}

TEST(LoanStatusScreen, DamagedFileIsShownWithoutCrashing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Month-days of 1550 and 1299, a NaN amount and a NaN balance.
    StatusRun run({payment(1550, 2012, 1000.0, 0.0f, nan), payment(1299, 2012, 900.0, 0.0f, 100.0f)},
                  stateRecord(std::nan(""), 6.0f, 0.0f), header(100.0f));
    EXPECT_EQ(run.text(5, 3, 13), "??? 50, 2012 ");
    EXPECT_EQ(run.text(6, 3, 13), "DEC 99, 2012 ");
    // The NaN balance ends in the warning about the minimum payment, and the screen still takes
    // its key and returns.
    EXPECT_EQ(run.text(23, 9, 27), "CHANGE YOUR MINIMUM PAYMENT");
    EXPECT_EQ(run.keysLeft, 0u);
}

}  // namespace
}  // namespace pennywardston
