// The payoff of a loan on one day: the amount that, typed into PAY EXTRA and posted on that day
// (payments/payment_posting.h, the very arithmetic of the payment screen), leaves a balance the
// loan summary shows as zero, when one cent less would leave one it shows as 0.01 or more.
//
// "Zero" is a balance shown as 0.00 or -0.00 under the summary's mask: a balance less than half
// a cent either side of 0. Only the two together take every amount between two whole cents; a
// payoff that left exactly "0.00" would not exist for about half of all balances, whose nearest
// whole cent lands a hair below 0.
//
// The amount is whole cents, as the field holds them once typed (a single): the figure is what
// the user types. The field takes no more than 99999.99, and PAY EXTRA nothing below the minimum
// payment; and since the singles of two whole cents in a row lie a little more than a cent apart
// now and then, a balance may go from 0.01 at one cent to -0.01 at the next, and no whole cent
// pays it off. Each is an outcome of its own. Pure, no I/O.
#pragma once

#include <cstdint>
#include <string>

#include "loan/loan_kind.h"
#include "loan/loan_record.h"

namespace pennywardston {

enum class PayoffOutcome {
    PaidOff,           // `amount` pays the loan off
    AboveField,        // it would take more than the payment field holds
    BelowMinimum,      // it is below the minimum payment, which PAY EXTRA takes no less than
    NoWholeCents,      // one cent leaves a balance above zero, the next one below it
};

struct Payoff {
    PayoffOutcome outcome = PayoffOutcome::PaidOff;
    // The interest the payment carries by the loan's accrual rule, whatever the outcome.
    float interest = 0.0f;
    // PaidOff: the amount as the field holds it, the digits typed ("1234.56") and the balance it
    // leaves. BelowMinimum: the same for the amount that would pay the loan off. NoWholeCents:
    // the same for the first cent that leaves the balance below zero.
    float amount = 0.0f;
    std::string typed;
    double balanceAfter = 0.0;
    // What one cent less than `typed` leaves (above zero); `balanceAfter` when `typed` is 0.00.
    double balanceOneCentLess = 0.0;
};

// The payoff of a loan whose state record is `stateRecord`, `days` after the reference date (daily
// loans; a monthly loan takes one month's interest whatever the days), with `minimumPayment` the
// header's. The balance must be one the summary shows above zero (balanceShownAboveZero).
Payoff payoffOn(const LoanRecord& stateRecord, LoanKind kind, std::int16_t days, float minimumPayment);

// The balance as the loan summary shows it is 0.01 or more.
bool balanceShownAboveZero(double balance);
// The balance as the loan summary shows it is 0.00 or -0.00.
bool balanceShownAsZero(double balance);

}  // namespace pennywardston
