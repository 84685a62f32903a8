/*
 * Draws the summary of a loan on a virtual console and compares text and colours at exact rows and
 * columns. Most tests start from one hand-made state, change the few fields in question and draw
 * again; one loads its state from a real loan file. Besides the normal layout they cover the
 * centring of the name, one-digit and two-digit days, and figures too wide or too damaged for
 * their fields.
 */
#include "shell/loan_summary.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/loan_files.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using testing::VirtualConsole;

// The values are chosen so that mix-ups show. The origin date differs from the reference date, and
// the balance has a third decimal, so it must be rounded to 85000.46. State record 13 stands for
// 12 payments.
LoanState houseState() {
    LoanState state;
    state.minimumPayment = 312.5f;
    state.originMonthDay = 1215;
    state.originYear = 1989;
    state.stateRecord = 13;
    state.referenceMonthDay = 105;
    state.referenceYear = 1991;
    state.balance = 85000.456;
    state.rate = 9.75f;
    state.escrow = 42.25f;
    return state;
}

class LoanSummary : public ::testing::Test {
protected:
    void draw(const LoanEntry& loan, const LoanState& state) {
        // Clearing in colour 7 first lets a test draw several times without a longer name or date
        // from the previous drawing being left over.
        vc.console.setColour(7);
        vc.console.clearScreen();
        drawLoanSummary(vc.console, months, loan, state);
    }
    std::string row(int number) const { return vc.screen().trimmedRow(number); }

    VirtualConsole vc;
    MonthTable months;
};

TEST_F(LoanSummary, DrawsEveryFigureAtItsPlace) {
    draw(LoanEntry{"HOUSE   ", LoanKind::Monthly}, houseState());
    EXPECT_EQ(row(1), std::string(35, ' ') + "HOUSE");
    // The 35 blanks expected before the name put its first letter in column 36.
    EXPECT_EQ(vc.colour(1, 36), 15);
    EXPECT_EQ(row(2), std::string(31, ' ') + "MONTHLY INTEREST");
    EXPECT_EQ(vc.colour(2, 32), 7);
    EXPECT_EQ(row(3), "");
    EXPECT_EQ(row(4), std::string(26, ' ') + "BALANCE          85000.46");
    EXPECT_EQ(row(5), std::string(26, ' ') + "INTEREST RATE       9.750");
    EXPECT_EQ(row(6), std::string(26, ' ') + "ESCROW              42.25");
    EXPECT_EQ(row(7), std::string(26, ' ') + "MINIMUM PAYMENT    312.50");
    EXPECT_EQ(row(8), "");
    EXPECT_EQ(row(9), std::string(23, ' ') + "LAST PAYMENT     JANUARY 5, 1991");
    EXPECT_EQ(row(10), std::string(23, ' ') + "TOTAL PAYMENTS            12");
    EXPECT_EQ(row(14), "  LOAN MENU");
    EXPECT_EQ(vc.colour(14, 3), 15);
    EXPECT_EQ(vc.colour(10, 49), 7);
    // The name and the menu heading are drawn in 15, so drawing has to set the colour back to 7
    // before it returns.
    EXPECT_EQ(vc.console.colour(), 7);
}

TEST_F(LoanSummary, ADailyLoanSaysSo) {
    draw(LoanEntry{"CAR     ", LoanKind::Daily}, houseState());
    EXPECT_EQ(row(2), std::string(31, ' ') + "DAILY INTEREST");
}

TEST_F(LoanSummary, TheNameIsCentredWithHalvesToTheEvenColumn) {
    // The columns follow 39 - length / 2 with halves rounded to the even number: length 5 gives
    // 36.5 and so 36, length 7 gives 35.5 and so 36 as well.
    const int expected[] = {38, 38, 38, 37, 36, 36, 36, 35};
    for (int length = 1; length <= 8; ++length) EXPECT_EQ(summaryNameColumn(length), expected[length - 1]) << length;
    struct Case {
        const char* name;
        int column;
    };
    // The blanks that pad a name do not count towards its length: "BOAT    " is placed as four
    // letters. "CAB" shows that an unpadded name works too.
    for (Case c : {Case{"BOAT    ", 37}, Case{"HOUSE   ", 36}, Case{"ABCDEFGH", 35}, Case{"CAB", 38}}) {
        draw(LoanEntry{c.name, LoanKind::Monthly}, houseState());
        EXPECT_EQ(vc.text(1, c.column, 8), std::string(c.name) + std::string(8 - std::string(c.name).size(), ' '))
            << c.name;
        // A blank just before the name proves that it starts in this column and not earlier.
        EXPECT_EQ(vc.text(1, c.column - 1, 1), " ") << c.name;
    }
}

TEST_F(LoanSummary, DaysOfOneAndTwoDigitsStandOneBlankAfterTheMonth) {
    LoanState state = houseState();
    state.referenceMonthDay = 1115;
    state.referenceYear = 2003;
    draw(LoanEntry{"HOUSE   ", LoanKind::Monthly}, state);
    EXPECT_EQ(row(9), std::string(23, ' ') + "LAST PAYMENT     NOVEMBER 15, 2003");
    state.referenceMonthDay = 905;
    draw(LoanEntry{"HOUSE   ", LoanKind::Monthly}, state);
    EXPECT_EQ(row(9), std::string(23, ' ') + "LAST PAYMENT     SEPTEMBER 5, 2003");
}

TEST_F(LoanSummary, ALoanWithoutPaymentsShowsItsOriginationAndNoPayments) {
    // With no payments the state record directly follows the header as record 1, which gives a
    // total of 0. The origin date from the header then serves as the last payment date.
    testing::writeLoan(vc.folder, "CAR.DLY", testing::headerRecord(1215, 1989, 312.5f),
                       {testing::stateRecord(12000.0, 8.5f, 0.0f)});
    LoanFile file = LoanFile::open(vc.folder.handle(), "CAR.DLY");
    draw(LoanEntry{"CAR     ", LoanKind::Daily}, LoanState::load(file));
    EXPECT_EQ(row(9), std::string(23, ' ') + "LAST PAYMENT     DECEMBER 15, 1989");
    EXPECT_EQ(row(10), std::string(23, ' ') + "TOTAL PAYMENTS             0");
}

TEST_F(LoanSummary, ABalanceOfAMillionIsShownInTheOverflowForm) {
    LoanState state = houseState();
    state.balance = 1000000.0;
    draw(LoanEntry{"HOUSE   ", LoanKind::Monthly}, state);
    // The amount needs ten characters and its field has nine, so it is written in full after a
    // percent sign and runs past the column where balances normally end.
    EXPECT_EQ(row(4), std::string(26, ' ') + "BALANCE         %1000000.00");
}

TEST_F(LoanSummary, DamagedFiguresAreShownWithoutTrustingThem) {
    LoanState state = houseState();
    state.balance = std::numeric_limits<double>::quiet_NaN();
    state.rate = std::numeric_limits<float>::infinity();
    // Still a finite number, unlike the two before it, but far too wide for its field, so only the
    // leading percent sign is checked.
    state.escrow = 3.0e38f;
    // No month can be taken from this value, so question marks stand where the month's name would
    // be.
    state.referenceMonthDay = -1399;
    state.referenceYear = -32768;
    draw(LoanEntry{"HOUSE   ", LoanKind::Monthly}, state);
    EXPECT_EQ(vc.text(4, 43, 4), "%NAN");
    EXPECT_EQ(vc.text(5, 45, 4), "%INF");
    EXPECT_EQ(vc.text(6, 45, 1), "%");
    EXPECT_EQ(vc.text(9, 41, 3), "???");
    // The menu heading must still be in its place after the overlong figures above it.
    EXPECT_EQ(row(14), "  LOAN MENU");
}

}  // namespace
}  // namespace pennywardston
