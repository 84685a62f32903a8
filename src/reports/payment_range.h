// The records a payments report covers: all payments, or the run of payments of one year.
#pragma once

#include <optional>
#include <vector>

#include "loan/loan_record.h"

namespace pennywardston {

struct PaymentRange {
    int first;
    int last;
};

// Scanning `records` (index = record number, 1 to the state record) in order: the first record
// of `year` starts the range, which ends before the first later record of another year or with
// month-day 0. None when no payment of that year is found.
std::optional<PaymentRange> paymentsOfYear(const std::vector<LoanRecord>& records, int stateRecord, int year);

}  // namespace pennywardston
