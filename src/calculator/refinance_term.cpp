/*
 * Works out how long a loan's present payment takes to clear its balance and picks year lengths
 * around that term. currentTerm returns early with another outcome when there is no usable term,
 * so callers must test the outcome first. Only a defined term gets its wholeMonths, the value
 * termLengths starts from.
 */
#include "calculator/refinance_term.h"

#include <cmath>

#include "loan/loan_arithmetic.h"

namespace pennywardston {

namespace {
constexpr float kLongestTerm = 32767.0f;
}  // namespace

CurrentTerm currentTerm(double balance, float rate, float payment) {
    CurrentTerm term;
    if (balance <= 0.0) {
        term.outcome = CurrentTerm::Outcome::PaidOff;
        return term;
    }
    // Not above the month's interest, the payment never pays the loan off; NaN fails the later test.
    if (static_cast<Extended>(payment) <= monthlyInterestOnBalance(rate, balance)) {
        term.outcome = CurrentTerm::Outcome::PaymentTooLow;
        return term;
    }
    if (rate == 0.0f) {
        term.months = static_cast<float>(static_cast<Extended>(balance) / static_cast<Extended>(payment));
    } else {
        term.months = static_cast<float>(
            termMonths(static_cast<Extended>(12.0f) * static_cast<Extended>(payment), rate, balance));
    }
    // NaN fails the comparisons and is refused through the negation. The upper limit keeps the
    // 16-bit count in range: 32767 + 0.95 still floors to 32767.
    if (!(term.months >= 0.0f && term.months <= kLongestTerm)) {
        term.outcome = CurrentTerm::Outcome::PaymentTooLow;
        return term;
    }
    term.wholeMonths = wholeMonthsOf(term.months);
    return term;
}

std::int16_t wholeMonthsOf(float months) {
    return static_cast<std::int16_t>(floorl(static_cast<Extended>(months) + static_cast<Extended>(0.95f)));
}

TermLengths termLengths(std::int16_t wholeMonths) {
    TermLengths lengths;
    // 95 months round up to 8 years, step 2, and stay 8; 181 months give 16 years, step 5, which
    // becomes 20.
    lengths.mainYears = (wholeMonths + 11) / 12;
    if (lengths.mainYears <= 7) {
        lengths.step = 1;
    } else if (lengths.mainYears >= 15) {
        lengths.step = 5;
        lengths.mainYears = (lengths.mainYears + 4) / 5 * 5;
    } else {
        lengths.step = 2;
        lengths.mainYears = (lengths.mainYears + 1) / 2 * 2;
    }
    return lengths;
}

}  // namespace pennywardston
