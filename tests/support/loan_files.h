// Loan files for tests, all made one way: a header and records 1, 2, ... written whole as a
// 12,000-byte file, zero records filling the rest up to 499. A test starts from any loan
// history (payments, state record, spare records, header) without going through new loan
// entry, and reads back what the file holds record by record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "loan/loan_kind.h"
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

// A loan as new loan entry takes it: name, kind and the five values of its first record and
// header.
struct LoanTerms {
    std::string name = "HOUSE";
    LoanKind kind = LoanKind::Monthly;
    std::int16_t originMonthDay = 115;
    std::int16_t originYear = 2010;
    double balance = 100000.0;
    float rate = 6.0f;
    float escrow = 200.0f;
    float minimumPayment = 800.0f;

    std::string fileName() const { return name + "." + std::string(extensionOf(kind)); }
    LoanRecord header() const { return headerRecord(originMonthDay, originYear, minimumPayment); }
    // Records 1 to `payments` + 1 after `payments` payments of the minimum payment, one a month
    // from the origination on its day, each taking `principal` off the balance at the terms'
    // rate and escrow; then the state record.
    std::vector<LoanRecord> recordsAfter(int payments, double principal = 100.0) const;
};

// The bytes of a loan file: `records` as records 1, 2, ..., zero records up to 499, then `header`.
std::string loanFileBytes(const LoanRecord& header, const std::vector<LoanRecord>& records);

// Writes `name` (e.g. "HOUSE.MLY") into `folder` from the header and records 1, 2, ...
void writeLoan(const TempFolder& folder, const std::string& name, const LoanRecord& header,
               const std::vector<LoanRecord>& records);
// Writes the loan of `terms` after `payments` payments (LoanTerms::recordsAfter) as its file.
void writeLoan(const TempFolder& folder, const LoanTerms& terms, int payments = 0, double principal = 100.0);

// A loan of `payments` payments of 150 (50 of it escrow) on the 5th of each month from January
// 1990 at 9.5 %, then its state record; balances fall by 100 a payment from `openingBalance`.
void writeLoanWithPayments(const TempFolder& folder, const std::string& name, int payments,
                           double openingBalance = 50000.0);

// The journal a change of `records` in the loan file `bytes` writes before it writes them in
// place: each record's number, its bytes in `bytes` and its new bytes.
std::string journalOfChange(std::string_view bytes, const std::vector<std::pair<int, LoanRecord>>& records);

// The first record (1 to 500) in which two loan files' bytes differ; 0 when they are the same,
// -1 when either is not 12,000 bytes.
int firstDifferentRecord(std::string_view a, std::string_view b);

// Record `number` (1 to 500) of a loan file's bytes.
LoanRecord recordIn(std::string_view bytes, int number);
// The bytes with record `number` replaced by `record`.
std::string withRecord(std::string bytes, int number, const LoanRecord& record);

}  // namespace pennywardston::testing
