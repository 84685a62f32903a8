// Posting one payment to the open loan file: the interest by the loan's accrual rule, the new
// balance, and the two record writes that append the payment.
//
// The new state record (N + 1) is written and flushed before the old state record (N) is
// rewritten as the payment and flushed. Until that second write lands, the loan reads exactly as
// before the payment (record N + 1 was a spare), so a stop or a failure between the two writes
// loses the payment whole instead of leaving a payment followed by a stale state record. The
// caller makes sure N + 1 is not the header (N at most 498).
#pragma once

#include <cstdint>

#include "loan/loan_arithmetic.h"  // balanceAfterPayment, the new balance a payment leaves
#include "loan/loan_file.h"
#include "loan/loan_kind.h"

namespace pennywardston {

struct PaymentEntry {
    std::int16_t monthDay = 0;  // month x 100 + day, above 0
    std::int16_t year = 0;
    float amount = 0.0f;        // escrow included
    std::int16_t days = 0;      // since the reference date; daily loans only
};

// What posting a payment makes of the state record: the record it becomes and the state record
// after it.
struct PostedPayment {
    LoanRecord payment;    // the state record dated and paid; its balance, rate and escrow kept
    LoanRecord nextState;  // month-day 0, the new balance, the same rate and escrow, amount 0
    float interest = 0.0f;
};

// `payment` posted after `stateRecord` (the state record as the file holds it). Pure: the one
// arithmetic and the records of every payment, typed on the screen or imported.
PostedPayment postedPayment(const LoanRecord& stateRecord, LoanKind kind, const PaymentEntry& payment);

// Appends `payment` after the state record `stateRecord`; returns the interest it carried.
float postPayment(LoanFile& file, int stateRecord, LoanKind kind, const PaymentEntry& payment);

// A payment needs the record after the state record for the next state record, and the header
// is never one: the state record must lie before record 499, so a loan file holds at most 498
// payments. The payment screen takes none on a full file.
constexpr int kMostPayments = kLastPaymentRecord - 1;
constexpr bool hasRoomForPayment(int stateRecord) { return stateRecord < kLastPaymentRecord; }

}  // namespace pennywardston
