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
        const Payoff payoff = payoffOn(loan, kind, days, 1.0f);
        SCOPED_TRACE(std::to_string(loan.balance) + " at " + std::to_string(loan.rate) + ", " + std::to_string(days) + " days");
        ASSERT_TRUE(payoff.outcome == PayoffOutcome::PaidOff || payoff.outcome == PayoffOutcome::NoWholeCents);
        EXPECT_EQ(payoff.amount, *typedPaymentAmount(payoff.typed));
        EXPECT_EQ(payoff.interest, postedPayment(loan, kind, {101, 2020, 0.0f, days}).interest);
        if (payoff.amount < 16384.0f) ++smallOnes;
        const std::string left = shown(balanceLeft(loan, kind, days, payoff.typed));
        EXPECT_EQ(shown(payoff.balanceAfter), left);
        const std::string leftByCentLess = shown(balanceLeft(loan, kind, days, centLess(payoff.typed)));
        EXPECT_TRUE(leftByCentLess == "0.01" || leftByCentLess == "0.02") << leftByCentLess;
        EXPECT_EQ(shown(payoff.balanceOneCentLess), leftByCentLess);
        if (payoff.outcome == PayoffOutcome::NoWholeCents) {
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

// The field takes 99999.99 at most; PAY EXTRA takes no less than the minimum payment.
TEST(PayoffAmount, KeepsToTheBoundsOfThePaymentField) {
    struct Case {
        double balance;
        float minimumPayment;
        PayoffOutcome outcome;
        std::string typed;
    };
    const std::vector<Case> cases = {
        {99999.99, 800.0f, PayoffOutcome::PaidOff, "99999.99"},
        {100000.00, 800.0f, PayoffOutcome::AboveField, ""},
        {1.0e300, 800.0f, PayoffOutcome::AboveField, ""},
        {800.00, 800.0f, PayoffOutcome::PaidOff, "800.00"},
        {799.99, 800.0f, PayoffOutcome::BelowMinimum, "799.99"},
        {0.01, 800.0f, PayoffOutcome::BelowMinimum, "0.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        // No interest and no escrow: the payoff is the balance itself.
        const Payoff payoff = payoffOn(state(c.balance, 0.0f, 0.0f), LoanKind::Monthly, 30, c.minimumPayment);
        EXPECT_EQ(payoff.outcome, c.outcome);
        EXPECT_EQ(payoff.typed, c.typed);
    }
}

}  // namespace
}  // namespace pennywardston
