// Is a loan file whole? The check behind "pennywardston --check" and the export's refusal of a
// damaged file; the kill tests' folder checker may use it too.
//
// A whole loan file is a plain file of exactly 12,000 bytes with no journal left beside it to
// roll back, whose records hold:
//   - a state record (month-day 0) within records 1 to 499, every record before it a payment
//     (month-day above 0) on a real date (month 1 to 12, a day the month has, 29 February in
//     leap years, a year from 1 to 9999), every record after it month-day 0;
//   - finite balance, rate, escrow and amount in the payments and the state record;
//   - a header (record 500) with a real origination date and a finite minimum payment above 0.
// The first fault found is named in words a user can act on. Only reads: a file is opened
// without blocking (a FIFO or a device is never waited for) and never written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "loan/loan_record.h"

namespace pennywardston {

struct LoanCheck {
    std::string finding;  // what is wrong, "" when the file is whole
    // When whole: the number of payments and the current balance (the state record's).
    int payments = 0;
    double balance = 0.0;
    // Records 1 to 500 as read (index 0 unused), when the file could be read whole; the same
    // snapshot that was checked, for a reader that must not read the file a second time.
    std::vector<LoanRecord> records;

    bool whole() const { return finding.empty(); }
    int stateRecord() const { return payments + 1; }
};

// Checks the records of a loan file (`records[k]` is record k, 1 to 500). Pure.
LoanCheck checkLoanRecords(std::vector<LoanRecord> records);

// Reads the loan file `path` and checks it.
LoanCheck checkLoanFile(const std::filesystem::path& path);

// One line for the user: "HOUSE.MLY: ok (6 payments, balance 119144.91)" (the balance as the
// loan summary shows it) or "HOUSE.MLY: " and what is wrong.
std::string loanCheckLine(std::string_view fileName, const LoanCheck& check);

}  // namespace pennywardston
