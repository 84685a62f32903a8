// The current term of a loan being refinanced: the months in which its present payment (the
// minimum payment less escrow) pays the balance off at its rate, and the main length in years
// and the step of the year columns around it.
//
// The term exists only for a balance above 0 and a payment above the month's interest; at a
// rate of 0 it is balance / payment. A term that is not finite or passes 32767 months (damaged
// or absurd loans) is refused like a payment that is too low.
#pragma once

#include <cstdint>

namespace pennywardston {

struct CurrentTerm {
    enum class Outcome { Defined, PaidOff, PaymentTooLow };

    Outcome outcome = Outcome::Defined;
    float months = 0.0f;             // m, the real term
    std::int16_t wholeMonths = 0;    // M = floor(m + 0.95)
};

CurrentTerm currentTerm(double balance, float rate, float payment);

// M: a fraction of a month below 0.05 is dropped, from 0.05 up it counts as a month.
std::int16_t wholeMonthsOf(float months);

struct TermLengths {
    int mainYears = 0;  // L: whole years rounded up, then to a multiple of the step
    int step = 0;       // s: 1, 2 or 5
};

TermLengths termLengths(std::int16_t wholeMonths);

}  // namespace pennywardston
