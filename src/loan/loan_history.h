// A loan's history as its file holds it: records 1 to the state record, read in that order, for
// the screens and reports that show every payment with the balance after it, and the record its
// months are counted from. Only reads.
#pragma once

#include <vector>

#include "loan/loan_file.h"
#include "loan/loan_record.h"

namespace pennywardston {

// Records 1 to `stateRecord` of `file`, indexed by record number (index 0 unused): payment k is
// element k, the balance after it element k + 1's.
std::vector<LoanRecord> readLoanHistory(LoanFile& file, int stateRecord);

// The record holding the date a loan counts its months from (the payoff month, the future
// schedule): the last payment, or the header with the origination date when there is none.
// `history` as readLoanHistory gives it (all 500 records will do as well); the result refers
// into `history` or is `header`.
const LoanRecord& referenceDateRecord(const std::vector<LoanRecord>& history, int stateRecord,
                                      const LoanRecord& header);

}  // namespace pennywardston
