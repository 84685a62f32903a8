// "pennywardston --reconcile NAME FILE": a lender's statement held against the payments
// recorded for the loan NAME (tasks/named_loan.h). Writes nothing and takes no lock: the loan is
// read as --export reads it, and a loan that --export refuses is refused the same way (status 1).
//
// FILE is CSV as the import reads it (statements/lender_statement.h), with a date and at least one of
// payment, principal, interest, escrow and balance (the balance after the payment); rows that are
// not payments (a negative or zero payment) or that --skip names are left out, as the import
// leaves them out. The statement is held against the payments of its own period: from its first
// row's date less kMatchWindowDays to its last row's date plus as many, or the dates --from and
// --to give. Payments outside it are counted, not listed, and do not change the status; rows
// outside the dates given are counted too. Each row is matched with a recorded payment
// (statements/statement_matching.h: rows of one date paired with that date's payments by their
// figures), and each figure it gives is held against the one --export writes for that payment
// (statements/statement_figures.h); the two differ when their digits differ by more than half a cent.
// A row matched with a payment of another date differs in its date. Standard output, in the order
// of the dates:
//
//   2019-05-15 interest: lender 723.41, ours 723.40, difference +0.01
//   2019-06-17 date: lender 2019-06-17, ours 2019-06-15, difference +2 days
//   2019-08-15 line 7: no recorded payment
//   2019-09-15 payment 6: no statement row
//   HOUSE.MLY against lender.csv: 9 of 11 rows agree, 1 row without a payment, 1 payment without
//   a row; first difference 2019-05-15 interest; balance after 2020-03-15: lender 117800.12, ours
//   117800.12
//
// (the summary is one line, and counts the payments outside the statement's dates and the rows
// left out). Status 0 when every row and every payment of the period is matched and every figure
// agrees; 1 when anything differs or is unmatched; 2 for a file that cannot be read, with its
// line on standard error ("lender.csv: line 4: interest 7x3.40 is not an amount").
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/calendar.h"
#include "os/folder.h"
#include "statements/statement_columns.h"
#include "tasks/task_result.h"

namespace pennywardston {

// What the reconciliation reads of a statement.
inline const StatementFields kReconcileFields{{StatementField::Date},
                                              {StatementField::Payment, StatementField::Principal,
                                               StatementField::Interest, StatementField::Escrow, StatementField::Balance},
                                              {}};

struct ReconcileOptions {
    ColumnNames columns = {};            // --columns
    std::vector<SkipRule> skips = {};    // --skip
    std::optional<CalendarDate> from = {};  // --from: the first day of the period
    std::optional<CalendarDate> to = {};    // --to: its last day
    std::string_view typedFile = {};        // FILE as typed ("-"), for the command a refusal gives again
    std::span<const std::string> optionsAgain = {};  // the other options as given, for the same
};

TaskResult reconcileLoan(const Folder& folder, std::string_view name, std::string_view fileName, std::string_view csv,
                         const ReconcileOptions& options = {});

}  // namespace pennywardston
