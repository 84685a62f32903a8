// A loan's history as its file holds it: records 1 to the state record, read in that order, for
// the screens and reports that show every payment with the balance after it. Only reads.
#pragma once

#include <vector>

#include "loan/loan_file.h"
#include "loan/loan_record.h"

namespace pennywardston {

// Records 1 to `stateRecord` of `file`, indexed by record number (index 0 unused): payment k is
// element k, the balance after it element k + 1's.
std::vector<LoanRecord> readLoanHistory(LoanFile& file, int stateRecord);

}  // namespace pennywardston
