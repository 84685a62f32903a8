/*
 * Picks a loan's payments by the year stored in each record and adds up their figures as shown,
 * not as stored. Both loops start at record 1 and stop just before the state record.
 */
#include "reports/year_sums.h"

#include "reports/report_rows.h"

namespace pennywardston {

std::vector<int> paymentsInYear(const std::vector<LoanRecord>& records, int stateRecord, int year) {
    std::vector<int> numbers;
    for (int k = 1; k < stateRecord; ++k)
        if (records.at(static_cast<std::size_t>(k)).year == year) numbers.push_back(k);
    return numbers;
}

YearSums yearSums(const std::vector<LoanRecord>& records, int stateRecord, int year) {
    YearSums sums;
    for (int k = 1; k < stateRecord; ++k) {
        // Keep this ahead of the year test: moved below it, a figure that is not money in another
        // year would go unnoticed.
        const ShownRow row = shownPayment(records, k);
        if (row.year != year) continue;
        ++sums.payments;
        sums.principal = sums.principal + Cents::fromShown(row.principal);
        sums.interest = sums.interest + Cents::fromShown(row.interest);
        sums.escrow = sums.escrow + Cents::fromShown(row.escrow);
        sums.total = sums.total + Cents::fromShown(row.payment);
    }
    return sums;
}

}  // namespace pennywardston
