// The tables of the HTML page, each with its caption and headings (<thead>, so a printed table
// repeats them on every page) and its figures as the screens, printouts and CSV show them. A
// table longer than kUnfoldedRows is folded in <details>, which opens without a script. Every
// figure a test or a reader may look up has an id or a class naming it. Pure.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "loan/month_table.h"
#include "loan/payment_frequency.h"
#include "loan/status_figures.h"
#include "reports/report_charts.h"
#include "reports/report_rows.h"
#include "reports/svg_chart.h"

namespace pennywardston {

// As many rows as the status screen shows of a loan's payments.
inline constexpr std::size_t kUnfoldedRows = 15;

struct FigureRow {
    std::string label;
    std::string key;    // the id of its figure is the table's id, "-" and this
    std::string value;  // as shown, not yet escaped
};

// A two-column table of labelled figures.
std::string figuresTable(const std::string& id, const std::string& caption, const std::vector<FigureRow>& rows);

// TOTALS PAID: principal, interest and escrow with their shares, and the total.
std::string totalsTable(const TotalsPaid& totals);

// EARLY PAYOFF INFO: the term at the minimum payment, then each shorter term with its payment
// and what it costs above the minimum.
std::string earlyPayoffTable(const StatusPayoff& payoff);

// One schedule's column of the payoff comparison: none when it never pays the loan off.
struct ScheduleColumn {
    std::string heading;
    std::optional<ScheduleOutcome> outcome;
    PaymentFrequency every = PaymentFrequency::Monthly;
};

// Where each schedule ends, its payments and its interest to payoff; with two, what the second
// saves over the first. A second schedule every 14 days or twice a month (the first is monthly)
// has more payments than months: the table then gives the months to payoff of each in a row of
// their own, and the months sooner are theirs.
std::string comparisonTable(const std::vector<ScheduleColumn>& columns, const MonthTable& months);

// The figures of the year chart, one row a year.
std::string yearsTable(const std::vector<YearBar>& bars, const BarLegend& legend);

enum class RowsTableKind { Payments, Schedule };

// The payments (with their rate) or a schedule, row by row as the CSV has them.
std::string rowsTable(const std::string& id, const std::string& caption, const std::vector<ShownRow>& rows,
                      RowsTableKind kind, const MonthTable& months);

}  // namespace pennywardston
