// PaymentsReport: the printed payments of a range of records with their split into principal,
// interest and escrow, the balance after each, and the totals paid over the range.
//
// Pages hold 50 data lines (the opening balance counts as one) under a repeated heading and end
// in a form feed; totals that would start late on a page move to a new page. Only reads.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "loan/loan_record.h"
#include "loan/month_table.h"

namespace pennywardston {

// `records[k]` is record k of the loan file (index 0 unused), at least up to `last` + 1;
// `first` to `last` are payment records.
void printPaymentsReport(Console& console, const MonthTable& months, const std::string& loanName,
                         const std::vector<LoanRecord>& records, int first, int last);

}  // namespace pennywardston
