// The payments of a lender's statement posted to a loan as MAKE A PAYMENT posts a payment typed
// on the screen, worked out whole before anything is written: the plan the import writes as one
// change (or, in a dry run, only shows).
//
// Each row is taken as the screens would take it, in the order of the file:
//   - its date must be one the month and day fields can give after the payment before it (or
//     the origination): not before that date, and within the twelve calendar months that begin
//     with its month. (The screen would also take an earlier day of that same month, as a date
//     before the last payment; the import refuses it, the file being out of order.)
//   - its payment is typed into PAY EXTRA's field (five whole digits, two decimals, escrow
//     included) and must be at least the minimum payment in force; one that shows as the
//     minimum payment is posted as MINIMUM PAYMENT posts it, the minimum payment itself.
//   - an escrow or a rate that shows otherwise than the one in force (to the cent, to the
//     thousandth of a percent, as --export shows them) is typed into the field of CHANGE ESCROW
//     or CHANGE INTEREST RATE and set on the state record first, as those screens set it (the
//     escrow without the linked question's new minimum payment: answered N). The rate must be
//     one CHANGE INTEREST RATE takes at that balance, before or after the escrow change.
//   - the loan file must have room for the payment, as the payment screen requires.
// The interest, the balance and the records are the posting's own (payments/payment_posting.h),
// so a loan that imports a file and one on which its rows are typed hold the same bytes. The
// first row that breaks a rule is a StatementRefused naming its line, the field and the rule.
// Pure, no I/O.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "loan/loan_record.h"
#include "shell/lender_statement.h"

namespace pennywardston {

// What the import reads of a statement.
inline const StatementFields kImportFields{
    {StatementField::Date, StatementField::Payment}, {}, {StatementField::Escrow, StatementField::Rate}};

struct ImportPlan {
    // Records 1 to 500 after the import (index 0 unused), as a whole loan file's snapshot.
    std::vector<LoanRecord> records;
    // The records the import changes, in record order: what it writes as one change.
    std::vector<std::pair<int, LoanRecord>> changes;
    // The numbers of the first and the last payment imported; last below first when none is.
    int firstPayment = 0;
    int lastPayment = 0;

    int count() const { return lastPayment - firstPayment + 1; }
    int stateRecord() const { return lastPayment + 1; }
};

// `records` are a whole loan file's (loan/loan_check.h), of a daily loan when `daily`;
// `loanFileName` names it in a refusal.
ImportPlan planImport(std::vector<LoanRecord> records, bool daily, const std::vector<StatementRow>& rows,
                      std::string_view loanFileName);

}  // namespace pennywardston
