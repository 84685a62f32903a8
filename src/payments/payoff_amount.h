// The payoff of a loan on one day: the amount that, typed into PAY EXTRA and posted on that day
// (payments/payment_posting.h, the very arithmetic of the payment screen), leaves a balance the
// loan summary shows as zero, when one cent less would leave one it shows as 0.01 or more.
//
// "Zero" is a balance shown as 0.00 or -0.00 under the summary's mask: a balance less than half
// a cent either side of 0. Only the two together take every amount between two whole cents; a
// payoff that left exactly "0.00" would not exist for about half of all balances, whose nearest
// whole cent lands a hair below 0.
//
// The amount is whole cents, typed digit by digit as the field takes them (a single): the figure
// is what the user types. Three things the payment screen would make of it are told, never
// refused, since the figure is what a household asks for all the same (selling, refinancing):
// more than the field takes (99999.99) cannot be posted in one payment; less than the minimum
// payment is not taken by PAY EXTRA (MINIMUM PAYMENT pays past 0); and since the singles of two
// whole cents in a row lie a little more than a cent apart now and then (and ever further apart
// above the field), a balance may go from 0.01 at one cent to -0.01 at the next: then the payoff
// is the first cent that leaves the balance below zero, a cent over, as a lender rounds a payoff
// up. Pure, no I/O.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "loan/loan_kind.h"
#include "loan/loan_record.h"

namespace pennywardston {

struct Payoff {
    // The interest the payment carries by the loan's accrual rule.
    float interest = 0.0f;
    // The amount as the field holds it, the digits typed ("1234.56") and the balance it leaves.
    float amount = 0.0f;
    std::string typed;
    double balanceAfter = 0.0;
    // What one cent less than `typed` leaves (above zero); `balanceAfter` when `typed` is 0.00.
    double balanceOneCentLess = 0.0;
    bool aboveField = false;     // more than the payment field takes: not one payment on the screen
    bool belowMinimum = false;   // below the minimum payment, the least PAY EXTRA takes
    bool centOver = false;       // no whole cent leaves zero: this one leaves the balance below it
};

// The most a payoff is worked to, whatever the field takes: 9999999.99, past any balance the new
// loan form takes with its interest and escrow.
inline constexpr long long kMostPayoffCents = 999999999;

// The payoff of a loan whose state record is `stateRecord`, `days` after the reference date (daily
// loans; a monthly loan takes one month's interest whatever the days), with `minimumPayment` the
// header's. The balance must be one the summary shows above zero (balanceShownAboveZero). None
// when the payoff would be more than kMostPayoffCents (a damaged file's balance), or when even a
// payment of nothing leaves the balance below zero (a damaged file's negative escrow).
std::optional<Payoff> payoffOn(const LoanRecord& stateRecord, LoanKind kind, std::int16_t days, float minimumPayment);

// The balance as the loan summary shows it is 0.01 or more.
bool balanceShownAboveZero(double balance);
// The balance as the loan summary shows it is 0.00 or -0.00.
bool balanceShownAsZero(double balance);

}  // namespace pennywardston
