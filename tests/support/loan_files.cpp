#include "support/loan_files.h"

#include <stdexcept>

namespace pennywardston::testing {

LoanRecord paymentRecord(std::int16_t monthDay, std::int16_t year, double balance, float rate, float escrow,
                         float amount) {
    return LoanRecord{monthDay, year, balance, rate, escrow, amount};
}

LoanRecord stateRecord(double balance, float rate, float escrow) { return LoanRecord{0, 0, balance, rate, escrow, 0.0f}; }

LoanRecord headerRecord(std::int16_t monthDay, std::int16_t year, float minimumPayment) {
    return LoanRecord{monthDay, year, 0.0, 0.0f, 0.0f, minimumPayment};
}

std::string loanFileBytes(const LoanRecord& header, const std::vector<LoanRecord>& records) {
    if (records.size() > static_cast<std::size_t>(kLastPaymentRecord))
        throw std::invalid_argument("a loan file holds at most 499 records before its header");
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(kLoanFileSize));
    auto append = [&bytes](const LoanRecord& record) {
        LoanRecord::Bytes encoded = record.encode();
        bytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    };
    for (const LoanRecord& record : records) append(record);
    for (std::size_t r = records.size(); r < static_cast<std::size_t>(kLastPaymentRecord); ++r) append(LoanRecord{});
    append(header);
    return bytes;
}

void writeLoan(const TempFolder& folder, const std::string& name, const LoanRecord& header,
               const std::vector<LoanRecord>& records) {
    folder.writeFile(name, loanFileBytes(header, records));
}

void writeLoanWithPayments(const TempFolder& folder, const std::string& name, int payments, double openingBalance) {
    std::vector<LoanRecord> records;
    double balance = openingBalance;
    for (int k = 0; k < payments; ++k) {
        int month = k % 12 + 1;
        auto year = static_cast<std::int16_t>(1990 + k / 12);
        records.push_back(paymentRecord(static_cast<std::int16_t>(month * 100 + 5), year, balance, 9.5f, 50.0f, 150.0f));
        balance -= 100.0;
    }
    records.push_back(stateRecord(balance, 9.5f, 50.0f));
    writeLoan(folder, name, headerRecord(1215, 1989, 150.0f), records);
}

}  // namespace pennywardston::testing
