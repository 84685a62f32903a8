// The loan arithmetic that several operations share: the interest accrual rule, the monthly
// interest of a balance, the least minimum payment of a new loan, the level payment and the term
// at a given payment.
//
// Balance double, every other amount and rate single. Each expression is evaluated in extended
// precision (x87, 64-bit significand) and rounded once to the type that receives it; constants
// named single precision are the float values widened. Nothing here rounds to cents.
#pragma once

#include <cstdint>
#include <limits>

#include "loan/loan_kind.h"

namespace pennywardston {

static_assert(std::numeric_limits<long double>::digits == 64,
              "loan arithmetic needs the 64-bit significand of x87 extended precision");

using Extended = long double;

// A monthly loan's interest for one payment: rate / 1200 * balance (1200 single), rounded to
// single. The schedule uses it for every loan.
float monthlyAccrual(float rate, double balance);

// A daily loan's interest over `days`: (days / 365) * (rate / 100) * balance, in that order
// (365 and 100 single), rounded to single. Zero or negative days give zero or negative interest.
float dailyAccrual(std::int16_t days, float rate, double balance);

// The interest of a payment by the accrual rule of its loan's kind.
float accruedInterest(Accrual accrual, std::int16_t days, float rate, double balance);

// The balance after a payment of `amount` that carries `interest` and `escrow`:
// (interest + balance) + (escrow - amount), with escrow - amount formed first, the whole in
// extended precision and rounded to double. A payment below escrow plus interest makes the
// balance grow. Posting a payment and the schedules that work payments by the day both use it.
double balanceAfterPayment(double balance, float interest, float escrow, float amount);

// r * B / 1200 with 1200 double, unrounded: the month's interest that the status screen and the
// bounds of the change screens compare with (daily loans too).
Extended monthlyInterestOnBalance(float rate, double balance);

// The least minimum payment a new loan may have: one month's interest on the balance plus the
// escrow, r * B / 1200 + escrow (1200 double), rounded once to single.
float minimumPaymentBound(float rate, double balance, float escrow);

// The level payment of `amount` over `months` (a real exponent) at the annual `rate` percent:
// r * G / ((G - 1) * 1200) * A with G = (1 + r / 1200)^months (the 1200 dividing r single, the one
// multiplying double; 1 and -1 single), rounded to single.
float levelPayment(float rate, Extended months, double amount);

// Months until a payment of `twelvePayments` / 12 a month pays `balance` off at `rate`:
// ln(12P / (12P - r * B / 100)) / ln(r / 1200 + 1), with 12P passed in already formed (the status
// screen adds 4800 to it), 100 double, 1200 and 1 single. Unrounded; the caller stores it.
Extended termMonths(Extended twelvePayments, float rate, double balance);

}  // namespace pennywardston
