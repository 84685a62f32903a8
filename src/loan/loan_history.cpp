/*
 * Copies a loan's records into memory one file read at a time; the date lookup then works on that
 * copy alone.
 */
#include "loan/loan_history.h"

namespace pennywardston {

std::vector<LoanRecord> readLoanHistory(LoanFile& file, int stateRecord) {
    std::vector<LoanRecord> records(static_cast<std::size_t>(stateRecord) + 1);
    for (int k = 1; k <= stateRecord; ++k) records[static_cast<std::size_t>(k)] = file.read(k);
    return records;
}

const LoanRecord& referenceDateRecord(const std::vector<LoanRecord>& history, int stateRecord,
                                      const LoanRecord& header) {
    // State record 5 gives element 4, the last payment; 1 would give the unused element 0, so the
    // header serves instead.
    return stateRecord > 1 ? history.at(static_cast<std::size_t>(stateRecord) - 1) : header;
}

}  // namespace pennywardston
