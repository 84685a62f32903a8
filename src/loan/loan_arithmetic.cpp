/*
 * Works out interest, balances, payments and terms as pure functions that keep no state. Operands
 * are widened to Extended before they are combined, so a cast on return is the single rounding;
 * regrouping a formula can change the last bits of a result.
 */
#include "loan/loan_arithmetic.h"

#include <cmath>

namespace pennywardston {

float monthlyAccrual(float rate, double balance) {
    return static_cast<float>(static_cast<Extended>(rate) / static_cast<Extended>(1200.0f) *
                              static_cast<Extended>(balance));
}

// For 73 days at 5 percent on 1000: 0.2 * 0.05 * 1000 = 10.
float dailyAccrual(std::int16_t days, float rate, double balance) {
    Extended dayFraction = static_cast<Extended>(days) / static_cast<Extended>(365.0f);
    Extended rateFraction = static_cast<Extended>(rate) / static_cast<Extended>(100.0f);
    return static_cast<float>(dayFraction * rateFraction * static_cast<Extended>(balance));
}

float accruedInterest(Accrual accrual, std::int16_t days, float rate, double balance) {
    return accrual == Accrual::Daily ? dailyAccrual(days, rate, balance) : monthlyAccrual(rate, balance);
}

double balanceAfterPayment(double balance, float interest, float escrow, float amount) {
    return static_cast<double>(
        (static_cast<Extended>(interest) + static_cast<Extended>(balance)) +
        (static_cast<Extended>(escrow) - static_cast<Extended>(amount)));
}

Extended monthlyInterestOnBalance(float rate, double balance) {
    return static_cast<Extended>(rate) * static_cast<Extended>(balance) / 1200.0L;
}

float minimumPaymentBound(float rate, double balance, float escrow) {
    return static_cast<float>(monthlyInterestOnBalance(rate, balance) + static_cast<Extended>(escrow));
}

// For 1000 over one month at 12 percent, growth is 1.01 and the payment 1010. A zero rate or zero
// months makes the divisor 0, so callers must handle those first.
float levelPayment(float rate, Extended months, double amount) {
    Extended r = rate;
    Extended growth = powl(r / static_cast<Extended>(1200.0f) + static_cast<Extended>(1.0f), months);
    return static_cast<float>(r * growth / ((growth - static_cast<Extended>(1.0f)) * 1200.0L) *
                              static_cast<Extended>(amount));
}

// Inverse of levelPayment: 12120 against 1000 at 12 percent gives ln(12120 / 12000) / ln(1.01) =
// 1. twelvePayments must exceed interestPart, a year's interest: equal gives infinity, less gives
// NaN.
Extended termMonths(Extended twelvePayments, float rate, double balance) {
    Extended r = rate;
    Extended interestPart = r * static_cast<Extended>(balance) / 100.0L;
    return logl(twelvePayments / (twelvePayments - interestPart)) /
           logl(r / static_cast<Extended>(1200.0f) + static_cast<Extended>(1.0f));
}

}  // namespace pennywardston
