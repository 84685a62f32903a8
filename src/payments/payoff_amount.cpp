#include "payments/payoff_amount.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "base/cents.h"
#include "base/plain_figure.h"
#include "loan/loan_arithmetic.h"
#include "payments/make_payment.h"
#include "payments/payment_posting.h"
#include "ui/amount_entry.h"
#include "ui/summary_masks.h"

namespace pennywardston {

namespace {

// The search starts within a few cents of the answer; this many steps mean something is wrong.
constexpr int kMostSearchSteps = 1000;

// The balance as the summary shows it, in cents: -1, 0 or 1 as it is below, at or above zero.
int shownSign(double balance) {
    const std::string shown = plainFigure(kSummaryBalanceMask, balance);
    if (Cents::fromShown(shown) == Cents()) return 0;
    return shown.front() == '-' ? -1 : 1;
}

// "1234.56" for 123456 cents.
std::string centsTyped(long long cents) {
    const long long fraction = cents % 100;
    return std::to_string(cents / 100) + "." + (fraction < 10 ? "0" : "") + std::to_string(fraction);
}

// The largest amount the payment field takes, in cents.
long long mostCentsTyped() {
    std::string digits = largestTypedFigure(extraPaymentField());
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    return std::stoll(digits);
}

// The payment field with room for every payoff: the same keys, each stored as the field stores
// it, only more whole digits taken; below its own cap it holds exactly what the field holds.
AmountFieldUse payoffField() {
    AmountFieldUse use = extraPaymentField();
    use.cap = static_cast<double>(kMostPayoffCents / 1000);
    return use;
}

class PayoffSearch {
public:
    PayoffSearch(const LoanRecord& state, LoanKind kind, std::int16_t days)
        : state_(state), kind_(kind), days_(days) {}

    float interest() const { return postedPayment(state_, kind_, {1, 1, 0.0f, days_}).interest; }

    // The amount `cents` typed, and the balance it leaves posted.
    double balanceAfter(long long cents, float& amount) const {
        amount = static_cast<float>(typedValue(centsTyped(cents), field_).value_or(0.0));
        return postedPayment(state_, kind_, {1, 1, amount, days_}).nextState.balance;
    }

private:
    const LoanRecord& state_;
    LoanKind kind_;
    std::int16_t days_;
    AmountFieldUse field_ = payoffField();
};

}  // namespace

bool balanceShownAboveZero(double balance) { return std::isfinite(balance) && shownSign(balance) > 0; }

bool balanceShownAsZero(double balance) { return std::isfinite(balance) && shownSign(balance) == 0; }

std::optional<Payoff> payoffOn(const LoanRecord& stateRecord, LoanKind kind, std::int16_t days, float minimumPayment) {
    const PayoffSearch search(stateRecord, kind, days);
    Payoff payoff;
    payoff.interest = search.interest();

    // What is owed with the escrow, in cents: the first guess, a cent or so off the answer, since
    // the amount goes through a single.
    const Extended owed =
        (static_cast<Extended>(payoff.interest) + stateRecord.balance + static_cast<Extended>(stateRecord.escrow)) * 100.0L;
    if (!std::isfinite(owed) || owed > static_cast<Extended>(kMostPayoffCents)) return std::nullopt;
    // Clamped before the conversion: a negative escrow of a damaged file may owe less than nothing.
    long long cents = owed <= 0.0L ? 0LL : static_cast<long long>(std::ceil(owed));

    // Down while the balance left is not above zero, then up to the first cent where it is not.
    float amount = 0.0f;
    double left = search.balanceAfter(cents, amount);
    int steps = 0;
    while (cents > 0 && !balanceShownAboveZero(left) && steps++ < kMostSearchSteps)
        left = search.balanceAfter(--cents, amount);
    while (balanceShownAboveZero(left) && cents < kMostPayoffCents && steps++ < kMostSearchSteps)
        left = search.balanceAfter(++cents, amount);
    if (balanceShownAboveZero(left)) return std::nullopt;
    // Nothing paid at all leaves the balance below zero (a damaged file's negative escrow owes
    // more than the balance and its interest): there is no payoff, least of all one of 0.00.
    if (cents == 0 && !balanceShownAsZero(left)) return std::nullopt;
    float less = 0.0f;
    const double oneCentLess = cents > 0 ? search.balanceAfter(cents - 1, less) : left;

    payoff.amount = amount;
    payoff.typed = centsTyped(cents);
    payoff.balanceAfter = left;
    payoff.balanceOneCentLess = oneCentLess;
    payoff.aboveField = cents > mostCentsTyped();
    payoff.belowMinimum = !extraPaymentTaken(amount, minimumPayment);
    payoff.centOver = !balanceShownAsZero(left);
    return payoff;
}

}  // namespace pennywardston
