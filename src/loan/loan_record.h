// LoanRecord: one 24-byte record of a loan file, little-endian throughout.
//   offset 0  int16  month-day (month x 100 + day; 0: not a payment)
//   offset 2  int16  year (four digits, or 0)
//   offset 4  binary64 balance
//   offset 12 binary32 rate (annual percent)
//   offset 16 binary32 escrow
//   offset 20 binary32 amount
// Records 1 to P are payments, P + 1 is the state record, P + 2 to 499 are spare, and record
// 500 is the header (origination date and, in `amount`, the minimum payment).
#pragma once

#include <array>
#include <cstdint>

#include "base/calendar.h"

namespace pennywardston {

struct LoanRecord {
    static constexpr int kSize = 24;
    using Bytes = std::array<std::uint8_t, kSize>;

    std::int16_t monthDay = 0;
    std::int16_t year = 0;
    double balance = 0.0;
    float rate = 0.0f;
    float escrow = 0.0f;
    float amount = 0.0f;

    Bytes encode() const;
    static LoanRecord decode(const Bytes& bytes);

    // Equal bit for bit (so NaN fields compare as stored).
    bool sameBytes(const LoanRecord& other) const { return encode() == other.encode(); }
};

// The date a record holds (a payment's, the header's origination), its month-day split by
// integer division; for a loan that passes the check, a real date.
CalendarDate recordDate(const LoanRecord& record);

constexpr int kLoanRecordCount = 500;
constexpr int kHeaderRecord = 500;
constexpr int kLastPaymentRecord = 499;
constexpr long kLoanFileSize = static_cast<long>(kLoanRecordCount) * LoanRecord::kSize;

}  // namespace pennywardston
