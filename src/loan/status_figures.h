// The figures of CHECK LOAN STATUS that are not a list of payments: the totals paid with their
// shares, and what the minimum payment does (too low to beat the month's interest, too far to
// count, or the early payoff terms and the payoff month). Worked out once, for the status screen
// and for every other view of a loan that shows them (the HTML page), so both show the same
// figures by construction; how they are shown is ui/status_texts.h. Pure, no I/O.
//
// Sums are single precision, in payment order; the principal paid is the fall of the balance
// from record 1 to the state record (double). Each share is one expression over the same sums,
// the escrow's rounded to single as the screen shows it.
#pragma once

#include <string_view>
#include <vector>

#include "loan/early_payoff.h"
#include "loan/loan_record.h"

namespace pennywardston {

struct TotalsPaid {
    float paid = 0.0f;       // the amounts of every payment
    float escrow = 0.0f;     // their escrow
    double principal = 0.0;  // opening balance less the balance now
    double interest = 0.0;   // paid less escrow less principal
    // The shares in percent of `paid`; they mean nothing while nothing is paid.
    bool anyPaid = false;
    double principalPercent = 0.0;
    double interestPercent = 0.0;
    float escrowPercent = 0.0f;
};

// `history` as readLoanHistory gives it: records 1 to `stateRecord`, index 0 unused.
TotalsPaid totalsPaid(const std::vector<LoanRecord>& history, int stateRecord);

enum class PayoffOutlook {
    TooLow,   // the minimum payment does not beat the month's interest: it never pays the loan off
    TooFar,   // it would, but past the 16-bit month count
    Planned,  // `plan` and the payoff month hold
};

struct StatusPayoff {
    PayoffOutlook outlook = PayoffOutlook::TooLow;
    float x = 0.0f;       // the minimum payment less the state record's escrow
    float escrow = 0.0f;  // the state record's
    EarlyPayoff plan;     // when Planned
    // When Planned: the month (1 to 12) and year the loan is paid off at the minimum payment,
    // counted from the last payment (the origination while there is none).
    int payoffMonth = 0;
    int payoffYear = 0;

    // A term's payment as the early payoff table shows it: with the escrow.
    float withEscrow(float payment) const;
};

StatusPayoff statusPayoff(const std::vector<LoanRecord>& history, int stateRecord, const LoanRecord& header);

}  // namespace pennywardston
