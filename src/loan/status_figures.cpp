#include "loan/status_figures.h"

#include "base/calendar.h"
#include "loan/loan_arithmetic.h"
#include "loan/loan_history.h"

namespace pennywardston {

TotalsPaid totalsPaid(const std::vector<LoanRecord>& history, int stateRecord) {
    auto record = [&](int k) -> const LoanRecord& { return history.at(static_cast<std::size_t>(k)); };
    TotalsPaid totals;
    for (int k = 1; k < stateRecord; ++k) {
        totals.paid = static_cast<float>(static_cast<Extended>(totals.paid) + record(k).amount);
        totals.escrow = static_cast<float>(static_cast<Extended>(totals.escrow) + record(k).escrow);
    }
    totals.principal = static_cast<double>(static_cast<Extended>(record(1).balance) - record(stateRecord).balance);
    // The interest shown and its share are each one expression from the same sums.
    const Extended interestPaid = static_cast<Extended>(totals.paid) - totals.escrow - totals.principal;
    totals.interest = static_cast<double>(interestPaid);
    totals.anyPaid = totals.paid > 0.0f;
    if (totals.anyPaid) {
        totals.principalPercent = static_cast<double>(totals.principal / static_cast<Extended>(totals.paid) * 100.0L);
        totals.interestPercent = static_cast<double>(interestPaid / static_cast<Extended>(totals.paid) * 100.0L);
        totals.escrowPercent = static_cast<float>(static_cast<Extended>(totals.escrow) * 100.0L / totals.paid);
    }
    return totals;
}

float StatusPayoff::withEscrow(float payment) const {
    return static_cast<float>(static_cast<Extended>(payment) + escrow);
}

StatusPayoff statusPayoff(const std::vector<LoanRecord>& history, int stateRecord, const LoanRecord& header) {
    const LoanRecord& state = history.at(static_cast<std::size_t>(stateRecord));
    StatusPayoff payoff;
    payoff.escrow = state.escrow;
    payoff.x = static_cast<float>(static_cast<Extended>(header.amount) - payoff.escrow);
    // A loan paid off needs no payment; one whose minimum payment does not beat the month's
    // interest (a damaged balance included) would never be.
    const bool paidOff = state.balance <= 0.0;
    if (!paidOff && !(monthlyInterestOnBalance(state.rate, state.balance) < payoff.x)) {
        payoff.outlook = PayoffOutlook::TooLow;
        return payoff;
    }
    payoff.plan = planEarlyPayoff(state.balance, state.rate, payoff.x);
    if (!payoff.plan.withinReach) {
        payoff.outlook = PayoffOutlook::TooFar;
        return payoff;
    }
    payoff.outlook = PayoffOutlook::Planned;
    // Counted from the last payment, or from the origination when there is none.
    const LoanRecord& from = referenceDateRecord(history, stateRecord, header);
    const int month = splitMonthDayRoundingDown(from.monthDay).month + payoff.plan.minimumTerm;
    payoff.payoffYear = from.year + (month - 1) / kMonthsPerYear;
    payoff.payoffMonth = (month - 1) % kMonthsPerYear + 1;
    return payoff;
}

}  // namespace pennywardston
