// What the HTML page's charts draw and what its comparison of two payments says, worked from
// the rows of shown figures (report_rows.h) and nothing else, so that every point and bar is a
// figure of the tables beside it: the balances as shown, and each calendar year's principal and
// interest added up in whole cents as the rows show them (base/cents.h). Pure.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "loan/month_table.h"
#include "reports/report_rows.h"
#include "reports/svg_chart.h"

namespace pennywardston {

// The balance of every row, dated, as a chart draws it; the opening row unmarked.
std::vector<BalancePoint> balancePoints(const std::vector<ShownRow>& rows, const MonthTable& months);

// Each calendar year from the first payment's to the last's: the principal and interest of the
// recorded payments and of the `future` schedule's (the schedule's opening row left out).
std::vector<YearBar> yearBars(const std::vector<ShownRow>& payments, const std::vector<ShownRow>& future);

// Where a schedule ends.
struct ScheduleOutcome {
    int payments = 0;      // to payoff
    ShownRow last;         // the last payment, or the opening row of a loan paid off already
    std::string interest;  // the interest column's total, "0.00" for none
    // Calendar months from the opening row's month to the last payment's: the payments of a
    // monthly schedule, and what a schedule every 14 days or twice a month is held against it by.
    int months = 0;
};

ScheduleOutcome scheduleOutcome(const std::vector<ShownRow>& schedule);

// `a` - `b` for two shown figures, shown the same way.
std::string shownDifference(const std::string& a, const std::string& b);

}  // namespace pennywardston
