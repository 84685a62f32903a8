// EarlyPayoff: the terms the status screen offers for paying a loan off sooner, as pure
// arithmetic: the term at the minimum payment (Tmin), the term when paying 400 a month more
// (Tplus), the step between listed terms and the listed terms with their level payments.
//
// Only asked when the month's interest is below X (the minimum payment less escrow), so the
// minimum payment pays the loan off some day. A zero rate (or one so small that 1 + r / 1200 is
// 1) takes the limits of the formulas: the term is B / X and the payment for m months B / m.
// A balance of 0 or less is a loan already paid off. A term that is not finite or does not fit
// the 16-bit month count is reported as too far, never stored.
#pragma once

#include <string>
#include <vector>

namespace pennywardston {

struct PayoffTerm {
    int months;
    float payment;  // the level payment for `months`, without escrow
    float extra;    // payment - X: what it costs above the minimum payment
};

struct EarlyPayoff {
    static constexpr int kMaxTermMonths = 32767;

    // False when the term at the minimum payment is not finite or above kMaxTermMonths; the
    // other fields then mean nothing.
    bool withinReach = true;
    bool paidOff = false;
    int minimumTerm = 0;  // Tmin, months
    int plusTerm = 0;     // Tplus, months
    int step = 2;
    // Every qualifying term, longest first, up to the first that costs more than 400 extra.
    std::vector<PayoffTerm> terms;
};

// `x` is the minimum payment less the state record's escrow.
EarlyPayoff planEarlyPayoff(double balance, float rate, float x);

// The months between listed terms for `monthsSaved` = Tmin - Tplus.
int payoffStep(int monthsSaved);

// A term as years under "##" and, when months remain, "," and the months under "#" or "##".
std::string yearsAndMonths(int months);

}  // namespace pennywardston
