// LoanState: the loan as loaded from its file, reloaded by the loan loop after every operation
// so what is shown is always what is stored.
#pragma once

#include <cstdint>

#include "base/calendar.h"
#include "loan/loan_file.h"

namespace pennywardston {

struct LoanState {
    float minimumPayment = 0.0f;       // header amount, escrow included
    std::int16_t originMonthDay = 0;   // header
    std::int16_t originYear = 0;
    int stateRecord = 1;               // P + 1
    std::int16_t referenceMonthDay = 0;  // last payment, or origination when none
    std::int16_t referenceYear = 0;
    double balance = 0.0;              // state record
    float rate = 0.0f;
    float escrow = 0.0f;

    int payments() const { return stateRecord - 1; }
    // The reference date, its month-day split by integer division (the summary's and the
    // payment's reading of it).
    CalendarDate referenceDate() const {
        const MonthAndDay split = splitMonthDayTruncating(referenceMonthDay);
        return {split.month, split.day, referenceYear};
    }

    // Reads, in this order: record 500, the state-record search, record P (when P > 0), the
    // state record.
    static LoanState load(LoanFile& file);
    // What the loan stands at now without its reference date, which stays 0: record 500, the
    // state-record search, the state record. For a reader that shows no date (the refinance).
    static LoanState loadCurrentTerms(LoanFile& file);
};

}  // namespace pennywardston
