/*
 * Finds the first unbroken run of a year's payments by moving two indexes through the records
 * below the state record.
 */
#include "reports/payment_range.h"

namespace pennywardston {

std::optional<PaymentRange> paymentsOfYear(const std::vector<LoanRecord>& records, int stateRecord, int year) {
    auto at = [&](int k) -> const LoanRecord& { return records.at(static_cast<std::size_t>(k)); };
    int first = 1;
    while (first < stateRecord && !(at(first).year == year && at(first).monthDay != 0)) ++first;
    if (first >= stateRecord) return std::nullopt;
    int last = first;
    while (last + 1 < stateRecord && at(last + 1).year == year && at(last + 1).monthDay != 0) ++last;
    // With years 2018, 2019, 2019, 2020 in records 1 to 4 and state record 5, 2019 gives {2, 3}.
    return PaymentRange{first, last};
}

}  // namespace pennywardston
