// The payments and the future schedule as rows of shown figures: what the CSV export and the
// HTML page print, worked out once so that both show the same figures by construction.
//
// Every figure is the printed report's own: the same arithmetic and the same mask, rounded as the
// printout rounds it (the rate as the loan summary shows it), without the padding blanks and the
// "%" of a figure wider than its printed column. Row 0 is the opening row: the balance before
// the first payment dated the origination (the payments), or the balance now dated the last
// payment, the origination when there is none (the schedule); its other figures are empty.
//
// Only the schedule's principal and interest are not the printout's, since the printout rounds
// each on its own and its columns may miss by a cent: the principal is the fall of the balance
// from the row before as both rows show it, and the interest the payment less escrow and that
// principal, worked in whole cents from the shown figures (base/cents.h). So every row adds up
// and the principal column totals the opening balance.
//
// A figure that cannot be money (infinite or NaN, from a damaged file: a balance too large for
// the arithmetic, say) is never shown as "%INF" or "%NAN": the rows stop with FigureNotMoney
// naming the row and the figure. Pure, no I/O.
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

struct ShownRow {
    int number = 0;
    // The date of the row: the payment's, or the opening row's (month rounded down from a
    // record's month-day, as the printouts show it).
    int year = 0;
    int month = 0;
    int day = 0;
    std::string payment;
    std::string principal;
    std::string interest;
    std::string escrow;
    std::string balance;  // after the payment
    std::string rate;     // the payments only: the annual rate in percent the interest was worked at
};

// `records[k]` is record k (index 0 unused) up to the state record `stateRecord` at least;
// `header` is record 500. A loan without payments gives the opening row alone.
std::vector<ShownRow> shownPayments(const std::vector<LoanRecord>& records, int stateRecord, const LoanRecord& header);

// The row of payment `k` (1 up; `records` up to record k + 1 at least).
ShownRow shownPayment(const std::vector<LoanRecord>& records, int k);

// The whole schedule from `start`; the caller has made sure that scheduleEnds(start).
std::vector<ShownRow> shownSchedule(const ScheduleStart& start, const MonthTable& months);

// The row's date as ISO 8601: "2019-04-15".
std::string isoDate(const ShownRow& row);

}  // namespace pennywardston
