// The printed loan reports as CSV for spreadsheets and accounting programs (RFC 4180: fields
// separated by commas, lines ending in CR LF, one header row).
//
// Both begin with a "number" and a "date" column, and every cell of the date column is an ISO
// 8601 date (2019-04-15), so that a spreadsheet takes the column as dates: the opening row,
// number 0, carries the date its balance stands at.
//
// The payments: "number,date,payment,principal,interest,escrow,balance,rate_percent", the
// opening row with the origination date and the balance before the first payment, then one row
// per payment (numbered from 1) with its date, the figures of PRINT ALL PAYMENTS MADE (the
// balance after the payment) and the annual rate in percent that payment's interest was worked
// at. The schedule: "number,date,
// payment,principal,interest,escrow,balance", the opening row with the date of the last payment
// (the origination date when there is none) and the current balance, then the lines of PRINT
// FUTURE PAYMENT SCHEDULE.
//
// Every figure is the report's own: the same arithmetic and the same mask, rounded as the
// printout rounds it (the rate as the loan summary shows it), written without the padding blanks
// and the "%" of a figure wider than its printed column. Only the schedule's principal and
// interest are not printed as they stand, since the printout rounds each on its own and its
// columns may miss by a cent: the principal is the fall of the balance from the row before as
// both rows show it, and the interest the payment less escrow and that principal, worked in
// whole cents from the shown figures (see base/cents.h). So every row adds up and the principal
// column totals the opening balance. No field holds a comma, a quote or a line end, so none is
// quoted. Pure, no I/O.
//
// A figure that cannot be money (infinite or NaN, from a damaged file: a balance too large for
// the arithmetic, say) is never written as "%INF" or "%NAN": the writer stops with FigureNotMoney
// naming the row and the figure, and no CSV is given.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "loan/loan_record.h"
#include "loan/month_table.h"
#include "reports/future_schedule.h"

namespace pennywardston {

struct FigureNotMoney : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `records[k]` is record k (index 0 unused) up to the state record `stateRecord` at least;
// `header` is record 500. A loan without payments gives the header row and the opening row.
std::string paymentsCsv(const std::vector<LoanRecord>& records, int stateRecord, const LoanRecord& header);

// The payments CSV in its parts, for what shows some of its rows (an import's dry run) or holds
// its figures against another's (a lender's statement): the header row, the rows of payments
// `first` to `last` (records as for paymentsCsv, up to record last + 1), and the cells of one.
std::string paymentsCsvHeader();
std::string paymentsCsvRows(const std::vector<LoanRecord>& records, int first, int last);

struct PaymentCells {
    std::string number;
    std::string date;
    std::string payment;
    std::string principal;
    std::string interest;
    std::string escrow;
    std::string balance;  // after the payment
    std::string rate;     // percent
};
PaymentCells paymentCells(const std::vector<LoanRecord>& records, int k);

// The whole schedule from `start`; the caller has made sure that scheduleEnds(start). Unlike the
// printout, which prints nothing for a loan without payments, it is given for such a loan too,
// counted from the origination.
std::string scheduleCsv(const ScheduleStart& start, const MonthTable& months);

}  // namespace pennywardston
