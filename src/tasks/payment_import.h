// The payments of a lender's statement posted to a loan as MAKE A PAYMENT posts a payment typed
// on the screen, worked out whole before anything is written: the plan the import writes as one
// change (or, in a dry run, only shows).
//
// A download of the whole history is taken as it comes: the rows (in date order,
// statements/lender_statement.h) that a payment the loan already holds accounts for are already
// recorded and left out. A row is already recorded when it is dated no later than kMatchWindowDays
// after the last recorded payment and a recorded payment of the same amount stands on its date
// or, failing that, within kMatchWindowDays of it (statements/statement_matching.h: one row a
// payment, of one date paired in order). A row that no payment accounts for and that is dated
// before the last recorded payment is refused: the file and the loan disagree there.
//
// Each new row is taken as the screens would take it, in date order:
//   - its date must be one the month and day fields can give after the payment before it (or
//     the origination): not before that date, and within the twelve calendar months that begin
//     with its month. (The screen would also take an earlier day of that same month, as a date
//     before the last payment; the import refuses it.)
//   - its payment is typed into PAY EXTRA's field (five whole digits, two decimals, escrow
//     included) and must be at least the minimum payment in force; one that shows as the
//     minimum payment is posted as MINIMUM PAYMENT posts it, the minimum payment itself.
//   - an escrow or a rate that shows otherwise than the one in force (to the cent, to the
//     thousandth of a percent, as --export shows them) is set on the state record first, as
//     CHANGE ESCROW and CHANGE INTEREST RATE set it (the escrow without the linked question's new
//     minimum payment: answered N). An escrow the one in force is is no change, whatever field
//     could type it; a new one is typed into the escrow field of the new loan form (four whole
//     digits, so a loan can hold any escrow it was made with; CHANGE ESCROW takes three). A rate
//     is typed into the field of CHANGE INTEREST RATE and must be one that screen takes at that
//     balance, before or after the escrow change.
//   - the loan file must have room for the payment, as the payment screen requires.
// The interest, the balance and the records are the posting's own (payments/payment_posting.h),
// so a loan that imports a file and one on which its rows are typed hold the same bytes. The
// first row that breaks a rule is a StatementRefused naming its line, the field and the rule.
// Pure, no I/O.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "loan/loan_kind.h"
#include "loan/loan_record.h"
#include "statements/lender_statement.h"

namespace pennywardston {

// What the import reads of a statement.
// What the import reads of a statement: the lender's principal, interest and balance are not
// posted, only held against the posting's (statements/statement_figures.h).
inline const StatementFields kImportFields{{StatementField::Date, StatementField::Payment},
                                           {},
                                           {StatementField::Escrow, StatementField::Rate, StatementField::Principal,
                                            StatementField::Interest, StatementField::Balance}};

struct ImportPlan {
    // Records 1 to 500 after the import (index 0 unused), as a whole loan file's snapshot.
    std::vector<LoanRecord> records;
    // The records the import changes, in record order: what it writes as one change.
    std::vector<std::pair<int, LoanRecord>> changes;
    // The numbers of the first and the last payment imported; last below first when none is.
    int firstPayment = 0;
    int lastPayment = 0;
    // The rows already recorded; and of each payment imported, its row (an index of the
    // statement's rows), in order.
    std::size_t alreadyRecorded = 0;
    std::vector<std::size_t> postedRows;

    int count() const { return lastPayment - firstPayment + 1; }
    int stateRecord() const { return lastPayment + 1; }
};

// `records` are a whole loan file's (loan/loan_check.h), of a loan of `kind`; `loanFileName`
// names it in a refusal.
ImportPlan planImport(std::vector<LoanRecord> records, LoanKind kind, const std::vector<StatementRow>& rows,
                      std::string_view loanFileName);

}  // namespace pennywardston
