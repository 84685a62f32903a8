#include "payments/payoff_amount.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/cents.h"
#include "base/plain_figure.h"
#include "payments/make_payment.h"
#include "payments/payment_posting.h"

namespace pennywardston {
namespace {

// The balance `typed` leaves, typed into PAY EXTRA and posted `days` after the last payment.
double balanceLeft(const LoanRecord& state, LoanKind kind, std::int16_t days, const std::string& typed) {
    const std::optional<float> amount = typedPaymentAmount(typed);
    EXPECT_TRUE(amount) << typed;
    return postedPayment(state, kind, {101, 2020, amount.value_or(0.0f), days}).nextState.balance;
}

std::string shown(double balance) { return plainFigure("######.##", balance); }

std::string centLess(const std::string& typed) { return (Cents::fromShown(typed) - Cents::fromShown("0.01")).shown(); }

LoanRecord state(double balance, float rate, float escrow) {
    LoanRecord record;
    record.balance = balance;
    record.rate = rate;
    record.escrow = escrow;
    return record;
}

// Over balances of every size the field takes, monthly and daily, the payoff leaves the balance
// shown 0.00 or -0.00 and one cent less leaves 0.01 (or 0.02, where the singles of two cents lie
// more than a cent apart); where no whole cent does, the first that leaves it below zero leaves
// -0.01 or -0.02.
TEST(PayoffAmount, LeavesTheBalanceShownAtZeroAndOneCentLessDoesNot) {
    int shownZero = 0;
    int shownMinusZero = 0;
    int noWholeCents = 0;
    int smallOnes = 0;
    int smallOnesInNoWholeCents = 0;
    const int loans = 3000;
    for (int k = 0; k < loans; ++k) {
        const LoanKind kind = k % 2 == 0 ? LoanKind::Monthly : LoanKind::Daily;
        const LoanRecord loan = state(250.0 + k * 32.0987654321, 3.0f + static_cast<float>(k % 13) * 0.625f,
                                      static_cast<float>(k % 5) * 87.33f);
        const auto days = static_cast<std::int16_t>(k % 45);
        SCOPED_TRACE(std::to_string(loan.balance) + " at " + std::to_string(loan.rate) + ", " + std::to_string(days) + " days");
        const std::optional<Payoff> found = payoffOn(loan, kind, days, 1.0f);
        ASSERT_TRUE(found);
        const Payoff& payoff = *found;
        EXPECT_FALSE(payoff.aboveField);
        EXPECT_FALSE(payoff.belowMinimum);
        EXPECT_EQ(payoff.amount, *typedPaymentAmount(payoff.typed));
        EXPECT_EQ(payoff.interest, postedPayment(loan, kind, {101, 2020, 0.0f, days}).interest);
        if (payoff.amount < 16384.0f) ++smallOnes;
        const std::string left = shown(balanceLeft(loan, kind, days, payoff.typed));
        EXPECT_EQ(shown(payoff.balanceAfter), left);
        const std::string leftByCentLess = shown(balanceLeft(loan, kind, days, centLess(payoff.typed)));
        EXPECT_TRUE(leftByCentLess == "0.01" || leftByCentLess == "0.02") << leftByCentLess;
        EXPECT_EQ(shown(payoff.balanceOneCentLess), leftByCentLess);
        if (payoff.centOver) {
            EXPECT_TRUE(left == "-0.01" || left == "-0.02") << left;
            ++noWholeCents;
            if (payoff.amount < 16384.0f) ++smallOnesInNoWholeCents;
        } else {
            EXPECT_TRUE(left == "0.00" || left == "-0.00") << left;
            ++(left == "0.00" ? shownZero : shownMinusZero);
        }
    }
    // Both forms of zero are common. A payoff in no whole cents is rare where the singles lie
    // finely (below 16384.00), and common above 65536.00, where every other step is 0.0156.
    EXPECT_GT(shownZero, loans / 4);
    EXPECT_GT(shownMinusZero, loans / 4);
    EXPECT_GT(noWholeCents, 0);
    EXPECT_LT(smallOnesInNoWholeCents * 20, smallOnes);
}

// The field takes 99999.99 at most and PAY EXTRA no less than the minimum payment: a payoff past
// either is still worked, and told.
TEST(PayoffAmount, IsWorkedPastTheBoundsOfThePaymentFieldAndSaysSo) {
    struct Case {
        double balance;
        float minimumPayment;
        std::string typed;
        bool aboveField;
        bool belowMinimum;
    };
    const std::vector<Case> cases = {
        {99999.99, 800.0f, "99999.99", false, false},
        {100000.00, 800.0f, "100000.00", true, false},
        {800.00, 800.0f, "800.00", false, false},
        {799.99, 800.0f, "799.99", false, true},
        {0.01, 800.0f, "0.01", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        // No interest and no escrow: the payoff is the balance itself.
        const std::optional<Payoff> payoff = payoffOn(state(c.balance, 0.0f, 0.0f), LoanKind::Monthly, 30, c.minimumPayment);
        ASSERT_TRUE(payoff);
        EXPECT_EQ(payoff->typed, c.typed);
        EXPECT_EQ(payoff->aboveField, c.aboveField);
        EXPECT_EQ(payoff->belowMinimum, c.belowMinimum);
        EXPECT_FALSE(payoff->centOver);
    }
    // A balance past any the new loan form takes, or none at all, has no payoff.
    EXPECT_FALSE(payoffOn(state(1.0e300, 0.0f, 0.0f), LoanKind::Monthly, 30, 800.0f));
    EXPECT_FALSE(payoffOn(state(10000000.0, 0.0f, 0.0f), LoanKind::Monthly, 30, 800.0f));
    // Nor one whose escrow (negative, as only a damaged file holds it) owes more than the balance
    // and its interest: no payment at all would leave it below zero, and 0.00 is no payoff.
    EXPECT_FALSE(payoffOn(state(50000.0, 6.0f, -1.0e30f), LoanKind::Daily, 30, 800.0f));
    EXPECT_FALSE(payoffOn(state(100.0, 0.0f, -300.0f), LoanKind::Monthly, 30, 800.0f));
    // An escrow that owes exactly the balance leaves it at zero with nothing paid.
    const std::optional<Payoff> nothing = payoffOn(state(100.0, 0.0f, -100.0f), LoanKind::Monthly, 30, 800.0f);
    ASSERT_TRUE(nothing);
    EXPECT_EQ(nothing->typed, "0.00");
    EXPECT_FALSE(nothing->centOver);
}

// Past the field the singles lie ever further apart (0.0078 from 65536.00, 0.0625 from 524288.00):
// the payoff of a mortgage is still the first whole cent that leaves the balance 0.00 or below,
// the amount typed digit by digit as the field stores it, and one cent less leaves it above.
TEST(PayoffAmount, AMortgagePastTheFieldIsPaidOffByTheFirstCentThatLeavesNothing) {
    for (int k = 0; k < 400; ++k) {
        const LoanKind kind = k % 2 == 0 ? LoanKind::Monthly : LoanKind::Daily;
        const LoanRecord loan = state(100000.0 + k * 2233.4455667, 2.5f + static_cast<float>(k % 9) * 0.75f,
                                      static_cast<float>(k % 4) * 310.25f);
        const auto days = static_cast<std::int16_t>(k % 40);
        SCOPED_TRACE(std::to_string(loan.balance));
        const std::optional<Payoff> payoff = payoffOn(loan, kind, days, 1.0f);
        ASSERT_TRUE(payoff);
        EXPECT_TRUE(payoff->aboveField);
        EXPECT_NEAR(payoff->amount, std::stod(payoff->typed), 0.07);
        EXPECT_EQ(postedPayment(loan, kind, {101, 2020, payoff->amount, days}).nextState.balance, payoff->balanceAfter);
        const std::string left = shown(payoff->balanceAfter);
        EXPECT_TRUE(left == "0.00" || left == "-0.00" || left.front() == '-') << left;
        EXPECT_EQ(payoff->centOver, left != "0.00" && left != "-0.00");
        EXPECT_NE(shown(payoff->balanceOneCentLess).front(), '-');
        EXPECT_NE(shown(payoff->balanceOneCentLess), "0.00");
    }
    // The largest balance the new loan form takes (999999.99), with a month's interest at 12 %
    // and an escrow, is paid off past a million, in seven whole digits.
    const LoanRecord largest = state(999999.99, 12.0f, 500.0f);
    const std::optional<Payoff> million = payoffOn(largest, LoanKind::Monthly, 30, 1.0f);
    ASSERT_TRUE(million);
    EXPECT_EQ(million->typed, "1010500.00");
    EXPECT_TRUE(million->aboveField);
    EXPECT_EQ(postedPayment(largest, LoanKind::Monthly, {101, 2020, million->amount, 30}).nextState.balance,
              million->balanceAfter);
    EXPECT_NE(shown(million->balanceOneCentLess).front(), '-');
    EXPECT_NE(shown(million->balanceOneCentLess), "0.00");
}

}  // namespace
}  // namespace pennywardston
