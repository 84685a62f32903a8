// The printed loan reports as CSV for spreadsheets and accounting programs (RFC 4180: fields
// separated by commas, lines ending in CR LF, one header row), from the rows of
// reports/report_rows.h.
//
// Both begin with a "number" and a "date" column, and every cell of the date column is an ISO
// 8601 date (2019-04-15), so that a spreadsheet takes the column as dates: the opening row,
// number 0, carries the date its balance stands at.
//
// The payments: "number,date,payment,principal,interest,escrow,balance,rate_percent", the
// opening row with the origination date and the balance before the first payment, then one row
// per payment (numbered from 1) with its date, the figures of PRINT ALL PAYMENTS MADE (the
// balance after the payment) and the annual rate in percent that payment's interest was worked
// at. The schedule: "number,date,payment,principal,interest,escrow,balance", the opening row
// with the date of the last payment (the origination date when there is none) and the current
// balance, then the lines of PRINT FUTURE PAYMENT SCHEDULE, whose principal and interest add up
// as the rows show them. No field holds a comma, a quote or a line end, so none is quoted. Pure,
// no I/O.
//
// A figure that cannot be money stops the writer with FigureNotMoney (report_rows.h), and no
// CSV is given.
#pragma once

#include <string>
#include <vector>

#include "loan/loan_record.h"
#include "loan/month_table.h"
#include "reports/future_schedule.h"
#include "reports/report_rows.h"

namespace pennywardston {

// `records[k]` is record k (index 0 unused) up to the state record `stateRecord` at least;
// `header` is record 500. A loan without payments gives the header row and the opening row.
std::string paymentsCsv(const std::vector<LoanRecord>& records, int stateRecord, const LoanRecord& header);

// The payments CSV in its parts, for what shows some of its rows (an import's dry run): the header
// row, and the rows of payments `first` to `last` (records as for paymentsCsv, up to record
// last + 1). What holds one payment's figures against another's takes its ShownRow.
std::string paymentsCsvHeader();
std::string paymentsCsvRows(const std::vector<LoanRecord>& records, int first, int last);

// The whole schedule from `start`; the caller has made sure that scheduleEnds(start). Unlike the
// printout, which prints nothing for a loan without payments, it is given for such a loan too,
// counted from the origination.
std::string scheduleCsv(const ScheduleStart& start, const MonthTable& months);

}  // namespace pennywardston
