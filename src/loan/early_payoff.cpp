#include "loan/early_payoff.h"

#include <cmath>
#include <cstdint>

#include "base/calendar.h"
#include "base/picture_format.h"
#include "loan/loan_arithmetic.h"

namespace pennywardston {

namespace {

// The 0.95 that rounds a term up unless its fraction is tiny: the single value held as a double.
const Extended kTermRounding = static_cast<Extended>(static_cast<double>(0.95f));
const Extended kExtraPerMonth = 400.0L;

// A term as years and months: "30", " 0,11", " 1,1".
constexpr const char* kYearsMask = "##";
constexpr const char* kTwoDigitMonthsMask = "##";
constexpr const char* kOneDigitMonthsMask = "#";

// 1 + r / 1200 equal to 1: the logarithms vanish and the formulas take their limits.
bool flatRate(float rate) {
    return static_cast<Extended>(rate) / static_cast<Extended>(1200.0f) + static_cast<Extended>(1.0f) == 1.0L;
}

// The term in months at a payment of x a month (without escrow), before rounding down.
Extended rawTerm(double balance, float rate, Extended x) {
    if (flatRate(rate)) return static_cast<Extended>(balance) / x + kTermRounding;
    return termMonths(static_cast<Extended>(12.0f) * x, rate, balance) + kTermRounding;
}

float paymentFor(int months, double balance, float rate) {
    if (flatRate(rate)) return static_cast<float>(static_cast<Extended>(balance) / months);
    return levelPayment(rate, static_cast<Extended>(months), balance);
}

}  // namespace

int payoffStep(int monthsSaved) {
    if (monthsSaved > 300) return 36;
    if (monthsSaved > 240) return 30;
    if (monthsSaved > 120) return 24;
    if (monthsSaved > 60) return 12;
    if (monthsSaved > 24) return 6;
    return 2;
}

EarlyPayoff planEarlyPayoff(double balance, float rate, float x) {
    EarlyPayoff plan;
    if (balance <= 0.0) {
        plan.paidOff = true;
        return plan;
    }

    Extended minimumTerm = floorl(rawTerm(balance, rate, x));
    if (!std::isfinite(minimumTerm) || minimumTerm > EarlyPayoff::kMaxTermMonths) {
        plan.withinReach = false;
        return plan;
    }
    plan.minimumTerm = minimumTerm < 0 ? 0 : static_cast<int>(minimumTerm);

    // Paying more never takes longer; a damaged file may still make the formula say otherwise.
    Extended plusTerm = floorl(rawTerm(balance, rate, static_cast<Extended>(x) + kExtraPerMonth));
    if (!std::isfinite(plusTerm) || plusTerm > plan.minimumTerm) plusTerm = plan.minimumTerm;
    plan.plusTerm = plusTerm < 0 ? 0 : static_cast<int>(plusTerm);

    plan.step = payoffStep(plan.minimumTerm - plan.plusTerm);
    for (int k = plan.minimumTerm / plan.step; k >= plan.plusTerm / plan.step; --k) {
        int months = plan.step * k;
        if (k <= 0 || months >= plan.minimumTerm) continue;
        float payment = paymentFor(months, balance, rate);
        float extra = static_cast<float>(static_cast<Extended>(payment) - x);
        if (!(extra <= 400.0f)) break;
        plan.terms.push_back({months, payment, extra});
    }
    return plan;
}

std::string yearsAndMonths(int months) {
    std::string text = PictureFormat::format(kYearsMask, static_cast<std::int16_t>(months / kMonthsPerYear));
    int rest = months % kMonthsPerYear;
    if (rest > 9) text += "," + PictureFormat::format(kTwoDigitMonthsMask, static_cast<std::int16_t>(rest));
    else if (rest > 0) text += "," + PictureFormat::format(kOneDigitMonthsMask, static_cast<std::int16_t>(rest));
    return text;
}

}  // namespace pennywardston
