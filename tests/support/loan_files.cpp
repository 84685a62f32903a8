/*
 * Builds loan files for tests as bytes in memory, and reads or changes single records in such
 * bytes. The record makers feed the lists of payments, each ended by a state record; loanFileBytes
 * pads a list with blank records and puts the header last, and writeLoan stores the result in a
 * test's folder. The functions after those work on bytes alone, with records numbered from 1.
 */
#include "support/loan_files.h"

#include <cstring>
#include <stdexcept>

#include "loan/loan_journal.h"

namespace pennywardston::testing {

namespace {

// Record 1 is at offset 0, record 3 two record sizes in. A number below 1 would wrap around in the
// unsigned result, so callers rule it out first.
std::size_t offsetOf(int number) { return static_cast<std::size_t>(number - 1) * LoanRecord::kSize; }

}  // namespace

LoanRecord paymentRecord(std::int16_t monthDay, std::int16_t year, double balance, float rate, float escrow,
                         float amount) {
    return LoanRecord{monthDay, year, balance, rate, escrow, amount};
}

LoanRecord stateRecord(double balance, float rate, float escrow) { return LoanRecord{0, 0, balance, rate, escrow, 0.0f}; }

// The header has the layout of any other record: the date fields hold the origination, the amount
// field the minimum payment, and the rest is zero.
LoanRecord headerRecord(std::int16_t monthDay, std::int16_t year, float minimumPayment) {
    return LoanRecord{monthDay, year, 0.0, 0.0f, 0.0f, minimumPayment};
}

std::vector<LoanRecord> LoanTerms::recordsAfter(int payments, double principal) const {
    std::vector<LoanRecord> records;
    double balanceBefore = balance;
    for (int k = 0; k < payments; ++k) {
        // The origination month counts from 1 and this count from 0, so k = 0 is already the month
        // after. From 1215 of 1989, months is 12, which gives 115 of 1990.
        const int months = originMonthDay / 100 + k;  // months after January of the origination year
        const auto monthDay = static_cast<std::int16_t>((months % 12 + 1) * 100 + originMonthDay % 100);
        const auto year = static_cast<std::int16_t>(originYear + months / 12);
        // Each payment carries the balance before it. With a balance of 1000 and a principal of
        // 100, two payments hold 1000 and 900, and the state record 800.
        records.push_back(paymentRecord(monthDay, year, balanceBefore, rate, escrow, minimumPayment));
        balanceBefore -= principal;
    }
    records.push_back(stateRecord(balanceBefore, rate, escrow));
    return records;
}

std::string loanFileBytes(const LoanRecord& header, const std::vector<LoanRecord>& records) {
    // The state record counts too, so a list made by recordsAfter can hold at most 498 payments.
    if (records.size() > static_cast<std::size_t>(kLastPaymentRecord))
        throw std::invalid_argument("a loan file holds at most 499 records before its header");
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(kLoanFileSize));
    auto append = [&bytes](const LoanRecord& record) {
        LoanRecord::Bytes encoded = record.encode();
        bytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    };
    for (const LoanRecord& record : records) append(record);
    // Blank records fill the gap so that the header lands at the same offset however few payments
    // there are.
    for (std::size_t r = records.size(); r < static_cast<std::size_t>(kLastPaymentRecord); ++r) append(LoanRecord{});
    append(header);
    return bytes;
}

void writeLoan(const TempFolder& folder, const std::string& name, const LoanRecord& header,
               const std::vector<LoanRecord>& records) {
    folder.writeFile(name, loanFileBytes(header, records));
}

void writeLoan(const TempFolder& folder, const LoanTerms& terms, int payments, double principal) {
    writeLoan(folder, terms.fileName(), terms.header(), terms.recordsAfter(payments, principal));
}

void writeLoanWithPayments(const TempFolder& folder, const std::string& name, int payments, double openingBalance) {
    std::vector<LoanRecord> records;
    double balance = openingBalance;
    for (int k = 0; k < payments; ++k) {
        // Payments fall on the 5th of each month from January 1990: k = 13 gives 205 of 1991.
        int month = k % 12 + 1;
        auto year = static_cast<std::int16_t>(1990 + k / 12);
        records.push_back(paymentRecord(static_cast<std::int16_t>(month * 100 + 5), year, balance, 9.5f, 50.0f, 150.0f));
        balance -= 100.0;
    }
    records.push_back(stateRecord(balance, 9.5f, 50.0f));
    writeLoan(folder, name, headerRecord(1215, 1989, 150.0f), records);
}

// Returns 0 when the two are equal, the number of the first record that differs, or -1 when either
// is not the size of a loan file.
int firstDifferentRecord(std::string_view a, std::string_view b) {
    const auto size = static_cast<std::size_t>(kLoanFileSize);
    if (a.size() != size || b.size() != size) return -1;
    for (int number = 1; number <= kLoanRecordCount; ++number)
        if (a.substr(offsetOf(number), LoanRecord::kSize) != b.substr(offsetOf(number), LoanRecord::kSize)) return number;
    return 0;
}

LoanRecord recordIn(std::string_view bytes, int number) {
    // `number` is tested first, before offsetOf could wrap. The limit is the length of `bytes`,
    // not that of a whole loan file.
    if (number < 1 || offsetOf(number) + LoanRecord::kSize > bytes.size())
        throw std::out_of_range("no record " + std::to_string(number) + " in " + std::to_string(bytes.size()) + " bytes");
    LoanRecord::Bytes raw{};
    std::memcpy(raw.data(), bytes.data() + offsetOf(number), raw.size());
    return LoanRecord::decode(raw);
}

std::string withRecord(std::string bytes, int number, const LoanRecord& record) {
    if (number < 1 || offsetOf(number) + LoanRecord::kSize > bytes.size())
        throw std::out_of_range("no record " + std::to_string(number) + " in " + std::to_string(bytes.size()) + " bytes");
    const LoanRecord::Bytes encoded = record.encode();
    // As many bytes go in as come out, so no other record moves.
    bytes.replace(offsetOf(number), encoded.size(), reinterpret_cast<const char*>(encoded.data()), encoded.size());
    return bytes;
}

// Each entry pairs a record as `bytes` has it with its replacement. `bytes` itself stays
// unchanged, and a number outside it throws from recordIn.
std::string journalOfChange(std::string_view bytes, const std::vector<std::pair<int, LoanRecord>>& records) {
    std::vector<JournalEntry> entries;
    for (const auto& [number, record] : records)
        entries.push_back(JournalEntry{number, recordIn(bytes, number).encode(), record.encode()});
    const std::vector<std::uint8_t> journal = encodeJournal(entries);
    return std::string(journal.begin(), journal.end());
}

}  // namespace pennywardston::testing
