/*
 * Reads figures back from their shown text and turns them into dated balance points, yearly bars
 * and a schedule's totals. Sums are kept in Cents and written out as text first; the double that
 * places a bar is then read from that text, so its label and its height come from one figure. No
 * state is kept between calls.
 */
#include "reports/report_charts.h"

#include <cstdlib>
#include <map>

#include "base/calendar.h"
#include "base/cents.h"
#include "reports/chart_axis.h"

namespace pennywardston {

namespace {

// A figure as shown, where a chart draws it. Only its position depends on this; a damaged
// file's figure beyond a double's range as shown (strtod's HUGE_VAL: the largest double shown to
// the cent reads back as more) is drawn at the edge.
double drawnAt(const std::string& shown) { return drawable(std::strtod(shown.c_str(), nullptr)); }

// The two flags tell a year whose sums come to zero from a year with no payments of that kind.
struct YearSums {
    Cents recordedPrincipal;
    Cents recordedInterest;
    Cents futurePrincipal;
    Cents futureInterest;
    bool recorded = false;
    bool future = false;
};

// An absent part has an empty `shown`, which yearBarsSvg takes as the sign to draw no box; a
// present sum of zero still has its text.
BarPart part(bool present, const Cents& sum) {
    if (!present) return {};
    const std::string shown = sum.shown();
    return {drawnAt(shown), shown};
}

}  // namespace

std::vector<BalancePoint> balancePoints(const std::vector<ShownRow>& rows, const MonthTable& months) {
    std::vector<BalancePoint> points;
    for (const ShownRow& row : rows) {
        // The month's own length lets yearsOf place the day as a share of that month.
        const int length = monthLengthIn(row.year, row.month, months.days(row.month));
        points.push_back({yearsOf(row.year, row.month, row.day, length), drawnAt(row.balance), isoDate(row), row.balance,
                          row.number > 0});
    }
    return points;
}

std::vector<YearBar> yearBars(const std::vector<ShownRow>& payments, const std::vector<ShownRow>& future) {
    std::map<int, YearSums> years;
    for (const ShownRow& row : payments) {
        if (row.number == 0) continue;
        YearSums& sums = years[row.year];
        sums.recordedPrincipal = sums.recordedPrincipal + Cents::fromShown(row.principal);
        sums.recordedInterest = sums.recordedInterest + Cents::fromShown(row.interest);
        sums.recorded = true;
    }
    for (const ShownRow& row : future) {
        if (row.number == 0) continue;
        YearSums& sums = years[row.year];
        sums.futurePrincipal = sums.futurePrincipal + Cents::fromShown(row.principal);
        sums.futureInterest = sums.futureInterest + Cents::fromShown(row.interest);
        sums.future = true;
    }
    std::vector<YearBar> bars;
    if (years.empty()) return bars;
    // Every year in between too: a year without payments is a bar of nothing.
    for (int year = years.begin()->first; year <= years.rbegin()->first; ++year) {
        // The lookup adds an empty entry for a year in a gap, always between the first and last
        // keys, so the loop's ends stay put: payments in 2019 and 2022 give four bars.
        const YearSums& sums = years[year];
        bars.push_back({year, part(sums.recorded, sums.recordedPrincipal), part(sums.recorded, sums.recordedInterest),
                        part(sums.future, sums.futurePrincipal), part(sums.future, sums.futureInterest)});
    }
    return bars;
}

ScheduleOutcome scheduleOutcome(const std::vector<ShownRow>& schedule) {
    ScheduleOutcome outcome;
    Cents interest;
    for (const ShownRow& row : schedule)
        if (row.number > 0) interest = interest + Cents::fromShown(row.interest);
    // Payments count up from 1 after the opening row 0, so the last number is their count, and an
    // opening row alone gives 0.
    outcome.payments = schedule.empty() ? 0 : schedule.back().number;
    if (!schedule.empty()) {
        outcome.last = schedule.back();
        const ShownRow& opening = schedule.front();
        // From 2019-11 to 2021-02 this is 2 * 12 + 2 - 11 = 15 months; the days play no part.
        outcome.months = (outcome.last.year - opening.year) * kMonthsPerYear + outcome.last.month - opening.month;
    }
    outcome.interest = interest.shown();
    return outcome;
}

std::string shownDifference(const std::string& a, const std::string& b) {
    return (Cents::fromShown(a) - Cents::fromShown(b)).shown();
}

}  // namespace pennywardston
