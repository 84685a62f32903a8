/*
 * Checks the remaining term worked out from balance, rate and payment, and the grid columns and
 * rows built around it. currentTerm yields either a defined term or the reason for refusing the
 * loan, and wholeMonthsOf turns the fractional months into whole ones. The column tests fill in a
 * CurrentTerm by hand, so each header set depends on a chosen number of months and not on the term
 * calculation.
 */
#include "calculator/refinance_term.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calculator/rate_grid.h"
#include "calculator/refinance_table.h"

namespace pennywardston {
namespace {

// A payment rounded to cents is slightly below the exact one for 360 months, so the term comes out
// a little longer. The small fraction has to be dropped, or the loan would count as 361 months.
TEST(CurrentTerm, PaymentOfAThirtyYearLoan) {
    const CurrentTerm term = currentTerm(100000.0, 12.0f, 1178.61f - 150.0f);
    EXPECT_EQ(term.outcome, CurrentTerm::Outcome::Defined);
    EXPECT_EQ(term.months, 360.0089111328125f);
    EXPECT_EQ(term.wholeMonths, 360);
}

// From five hundredths on, a fraction counts as a whole further month: 120.05 gives 121, not 120.
TEST(CurrentTerm, FractionBelowFiveHundredthsIsDropped) {
    EXPECT_EQ(wholeMonthsOf(120.04f), 120);
    EXPECT_EQ(wholeMonthsOf(120.05f), 121);
    EXPECT_EQ(wholeMonthsOf(120.0f), 120);
    EXPECT_EQ(wholeMonthsOf(0.04f), 0);
}

TEST(CurrentTerm, LoansWithoutACurrentTermAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        double balance;
        float rate;
        float payment;
        CurrentTerm::Outcome outcome;
    };
    // The month's interest is 100000 * 12 / 1200 = 1000, and a payment has to exceed it. At rate
    // 0.1 the interest is about 8.33, so 8.34 does exceed it but would take more than 32767
    // months, the largest 16-bit count. In the last case the interest is -10 and the payment -1
    // lies above it, so that comparison alone would not refuse the loan. A NaN balance is not
    // reported as paid off.
    const std::vector<Case> cases = {
        {"balance 0", 0.0, 12.0f, 500.0f, CurrentTerm::Outcome::PaidOff},
        {"balance below 0", -0.01, 12.0f, 500.0f, CurrentTerm::Outcome::PaidOff},
        {"payment equal to the month's interest", 100000.0, 12.0f, 1000.0f, CurrentTerm::Outcome::PaymentTooLow},
        {"payment below the month's interest", 100000.0, 12.0f, 999.99f, CurrentTerm::Outcome::PaymentTooLow},
        {"rate 0, no payment beyond escrow", 100000.0, 0.0f, 0.0f, CurrentTerm::Outcome::PaymentTooLow},
        {"rate 0, payment beyond escrow", 100000.0, 0.0f, 500.0f, CurrentTerm::Outcome::Defined},
        {"term above 32767 months", 100000.0, 0.1f, 8.34f, CurrentTerm::Outcome::PaymentTooLow},
        {"rate 0, term above 32767 months", 100000.0, 0.0f, 3.0f, CurrentTerm::Outcome::PaymentTooLow},
        {"balance NaN", std::nan(""), 12.0f, 500.0f, CurrentTerm::Outcome::PaymentTooLow},
        {"balance infinite", std::numeric_limits<double>::infinity(), 12.0f, 500.0f,
         CurrentTerm::Outcome::PaymentTooLow},
        {"rate NaN", 100000.0, nan, 500.0f, CurrentTerm::Outcome::PaymentTooLow},
        {"rate infinite", 100000.0, infinity, 500.0f, CurrentTerm::Outcome::PaymentTooLow},
        {"payment NaN", 100000.0, 12.0f, nan, CurrentTerm::Outcome::PaymentTooLow},
        {"payment below 0 at a rate below 0", 1000.0, -12.0f, -1.0f, CurrentTerm::Outcome::PaymentTooLow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(currentTerm(c.balance, c.rate, c.payment).outcome, c.outcome);
    }
    // Without interest the term is a plain division: 100000 / 500 = 200 months.
    const CurrentTerm zeroRate = currentTerm(100000.0, 0.0f, 500.0f);
    EXPECT_EQ(zeroRate.months, 200.0f);
    EXPECT_EQ(zeroRate.wholeMonths, 200);
}

// The grid's columns for a current term of M months: headers on the screen and on paper.
TEST(RefinanceColumns, MainLengthAndStepFollowTheCurrentTerm) {
    struct Case {
        std::int16_t wholeMonths;
        std::vector<std::string> headers;
    };
    // The fourth column is the term rounded up to a multiple of a step, and its neighbours are
    // whole steps away. 84 months are exactly 7 years with step 1; 94 months round up to 8 with
    // step 2, giving 4, 6, 8 and 10; 170 months round up to 15 with step 5. For 12 months the two
    // shorter columns would be 0 and -1 years, so they read NONE.
    const std::vector<Case> cases = {
        {94, {"  4", "  6", " 7,10", "  8", " 10"}},   {85, {"  4", "  6", " 7,1", "  8", " 10"}},
        {84, {"  5", "  6", " 7,0", "  7", "  8"}},    {97, {"  6", "  8", " 8,1", " 10", " 12"}},
        {170, {"  5", " 10", "14,2", " 15", " 20"}},   {181, {" 10", " 15", "15,1", " 20", " 25"}},
        {360, {" 20", " 25", "30,0", " 30", " 35"}},   {12, {"NONE", "NONE", " 1,0", "  1", "  2"}},
    };
    const RefinanceLoan loan{1178.61f, 100000.0, 12.0f, 150.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wholeMonths);
        CurrentTerm term;
        term.months = static_cast<float>(c.wholeMonths);
        term.wholeMonths = c.wholeMonths;
        const RateGrid grid = refinanceGrid("HOUSE", loan, term, 0.5f);
        for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(grid.setup().columns[k].screenHeader, c.headers[k]);
    }
}

// 11 months are less than a year, so the columns below the term have no length and their cells
// show stars in both modes. Screen and paper place the stars differently within the same eight
// characters.
TEST(RefinanceColumns, YearsOfZeroOrLessHaveNoPayments) {
    CurrentTerm term;
    term.months = 11.0f;
    term.wholeMonths = 11;
    const RefinanceLoan loan{1000.0f, 10000.0, 6.0f, 0.0f};
    const RateGrid grid = refinanceGrid("CAR", loan, term, 0.5f);
    EXPECT_EQ(grid.setup().columns[0].screenHeader, "NONE");
    EXPECT_EQ(grid.setup().columns[1].screenHeader, "NONE");
    EXPECT_EQ(grid.cell(grid.rows().at(8), 0, RateGrid::Mode::Payment).screenText, "   *****");
    EXPECT_EQ(grid.cell(grid.rows().at(8), 1, RateGrid::Mode::Difference).printedText, "  ***** ");
}

TEST(RateGridRows, DamagedRatesGiveAtMostSeventeenRowsOnTheGrid) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(gridRows(nan, 0.5f).empty());
    // Adding 0.5 to 1e30f or to an infinity leaves the value unchanged, so the rate never moves
    // from row to row. The number of rows must stay bounded all the same, since the grid has only
    // rows 6 to 22.
    for (float rate : {1.0e30f, infinity, -infinity}) {
        SCOPED_TRACE(rate);
        const std::vector<GridRow> rows = gridRows(rate, 0.5f);
        EXPECT_LE(rows.size(), 17u);
        for (const GridRow& row : rows) {
            EXPECT_GE(row.screenRow, 6);
            EXPECT_LE(row.screenRow, 22);
        }
    }
    // An ordinary grid: rows 6 to 22 in order, only row 14 the main row.
    const std::vector<GridRow> rows = gridRows(7.125f, 0.125f);
    ASSERT_EQ(rows.size(), 17u);
    for (std::size_t j = 0; j < rows.size(); ++j) {
        EXPECT_EQ(rows[j].screenRow, 6 + static_cast<int>(j));
        EXPECT_EQ(rows[j].main, j == 8);
    }
    // Eight steps of 0.125 on each side of 7.125 reach 6.125 and 8.125. An eighth is exact in
    // binary, so the rates can be compared for equality.
    EXPECT_EQ(rows.front().rate, 6.125f);
    EXPECT_EQ(rows.back().rate, 8.125f);
}

}  // namespace
}  // namespace pennywardston
