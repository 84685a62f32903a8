// The HTML page of one loan: one self-contained HTML5 document that any browser shows and
// prints, with no script and no external resource of any kind (its style sheet inline, its
// charts SVG drawn by the program). Read top to bottom:
//   - the loan now, as the loan summary and CHECK LOAN STATUS show it: balance, rate, escrow,
//     minimum payment, last payment, number of payments, the totals paid with their shares, the
//     early payoff terms and the payoff month at the minimum payment (or the screen's warning);
//   - the balance over time: the recorded balances (solid, a point per payment) and the future
//     balance at the minimum payment (dashed) to its payoff; with a chosen payment, the future
//     at it as a second line, and beside the chart both payoffs, the months saved and the
//     interest to payoff at each with the difference; with a schedule every 14 days or twice a
//     month, that schedule (at half the minimum payment, or at the payment chosen) in place of
//     the chosen monthly one, its payoff, months sooner and interest saved beside the minimum
//     payment's;
//   - each calendar year's principal and interest, recorded years solid, the future's hatched
//     (at the chosen payment, or every 14 days or twice a month, when there is one), with its
//     table of figures;
//   - the payment history and the future schedule (at each payment) as tables, the same rows as
//     the CSV export (report_rows.h); long tables folded in <details>, which needs no script.
// Every figure is the one its screen, printout or CSV shows, from the same functions; the charts
// draw the tables' own figures. A print style sheet puts each section on a page of its own and
// repeats table headings.
//
// The caller has found the file whole (LoanCheck) and, for a chosen payment or a schedule every
// 14 days or twice a month, that the schedule at it ends (scheduleEnds); a schedule at the minimum payment that would not end is left out,
// as the status screen's warning says. A figure that cannot be money stops the page with
// FigureNotMoney. Pure, no I/O.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "loan/loan_directory.h"
#include "loan/loan_record.h"
#include "loan/month_table.h"
#include "loan/payment_frequency.h"

namespace pennywardston {

// `records[k]` is record k up to the state record `stateRecord` at least (index 0 unused);
// `header` is record 500; `payment`, escrow included, a payment of each period of `every` to
// compare with the minimum payment: monthly (given or not), or every 14 days or twice a month
// (half the minimum payment when none is given).
std::string htmlReport(const LoanEntry& loan, const std::vector<LoanRecord>& records, int stateRecord,
                       const LoanRecord& header, std::optional<float> payment, PaymentFrequency every,
                       const MonthTable& months);

}  // namespace pennywardston
