// The printed loan reports as CSV for spreadsheets and accounting programs (RFC 4180: fields
// separated by commas, lines ending in CR LF, one header row).
//
// The payments: "date,payment,principal,interest,escrow,balance,rate", a first row "opening"
// with the balance before the first payment, then one row per payment with its ISO 8601 date
// (2019-04-15), the figures of PRINT ALL PAYMENTS MADE (the balance after the payment) and the
// rate that payment's interest was worked at. The schedule: "number,date,payment,principal,
// interest,escrow,balance", a first row "opening" (no number) with the current balance, then the
// lines of PRINT FUTURE PAYMENT SCHEDULE. Every figure is the report's own: the same arithmetic
// and the same mask, rounded as the printout rounds it (the rate as the loan summary shows it),
// written without the padding blanks and the "%" of a figure wider than its printed column. No
// field holds a comma, a quote or a line end, so none is quoted. Pure, no I/O.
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

// `records[k]` is record k (index 0 unused) up to the state record `stateRecord` at least.
// A loan without payments gives the header and the opening row.
std::string paymentsCsv(const std::vector<LoanRecord>& records, int stateRecord);

// The header row of the schedule alone: what a loan without payments (no last payment to count
// from, so the printout prints nothing) gives.
std::string scheduleCsvHeader();

// The whole schedule from `start`; the caller has made sure that scheduleEnds(start).
std::string scheduleCsv(const ScheduleStart& start, const MonthTable& months);

}  // namespace pennywardston
