// Loan files for tests: whole 12,000-byte files written from records, so a test can start from
// any loan history (payments, state record, header) without going through new loan entry.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "loan/loan_record.h"
#include "support/temp_folder.h"

namespace pennywardston::testing {

// A payment record: date, the balance before it, rate and escrow in force, amount paid.
LoanRecord paymentRecord(std::int16_t monthDay, std::int16_t year, double balance, float rate, float escrow,
                         float amount);
// A state record: month-day 0, year 0, the current balance, rate and escrow.
LoanRecord stateRecord(double balance, float rate, float escrow);
// The header: origination date and the minimum payment.
LoanRecord headerRecord(std::int16_t monthDay, std::int16_t year, float minimumPayment);

// The bytes of a loan file: `records` as records 1, 2, ..., zero records up to 499, then `header`.
std::string loanFileBytes(const LoanRecord& header, const std::vector<LoanRecord>& records);

// Writes `name` (e.g. "HOUSE.MLY") into `folder` from the header and records 1, 2, ...
void writeLoan(const TempFolder& folder, const std::string& name, const LoanRecord& header,
               const std::vector<LoanRecord>& records);

// A loan of `payments` payments of 100 on the 5th of each month from January 1990, then its state
// record; balances fall by 100 a payment from `openingBalance`.
void writeLoanWithPayments(const TempFolder& folder, const std::string& name, int payments,
                           double openingBalance = 50000.0);

}  // namespace pennywardston::testing
