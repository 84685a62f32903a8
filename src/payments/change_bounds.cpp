/*
 * Works out the limits and proposals for the change screens. Operands are widened to Extended
 * first, so the cast to float is the last step of each calculation.
 */
#include "payments/change_bounds.h"

#include <cmath>

#include "loan/loan_arithmetic.h"

namespace pennywardston {

namespace {
constexpr float kHighestRate = 99.999f;
}  // namespace

float lowestMinimumPayment(float rate, double balance, float escrow) {
    return static_cast<float>(monthlyInterestOnBalance(rate, balance) + static_cast<Extended>(escrow) +
                              static_cast<Extended>(0.005f));
}

float rateBound(float minimumPayment, float escrow, double balance) {
    // Written as a negation so that a balance that is not a number also ends here, before the
    // division.
    if (!(balance > 0.0)) return kHighestRate;
    // Payment 60, escrow 10 and balance 5000 give 50 * 1200 / 5000 = 12, so the bound is 11.9995.
    float bound = static_cast<float>(
        (static_cast<Extended>(minimumPayment) - static_cast<Extended>(escrow)) * static_cast<Extended>(1200.0f) /
            static_cast<Extended>(balance) -
        static_cast<Extended>(0.0005f));
    if (std::isnan(bound) || bound > kHighestRate) return kHighestRate;
    return bound;
}

float linkedProposal(float newValue, float oldValue, float other) {
    return static_cast<float>(static_cast<Extended>(newValue) - static_cast<Extended>(oldValue) +
                              static_cast<Extended>(other));
}

}  // namespace pennywardston
