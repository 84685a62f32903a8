// The two charts of the HTML page, drawn as inline SVG by the program itself (no script, no
// external resource): the balance over time, and each calendar year's principal and interest.
//
// Each chart is an <svg role="img"> with its own <title> and <desc>, named by aria-labelledby,
// for screen readers; the page's tables hold the same figures as its text alternative. Lines and
// bars stay apart printed in grey: their colours differ in lightness, the lines in their dash
// pattern too, and the future's bars are hatched. Every point and bar carries its date or year
// and its figure as shown (data-* attributes and a <title> a pointer shows), so what is drawn can
// be checked against the tables. Axes carry labelled ticks at round values (chart_axis.h).
// Positions are drawing, plain doubles; the figures are the shown ones. Pure.
#pragma once

#include <string>
#include <vector>

namespace pennywardston {

// What a screen reader says of a chart; `id` makes its element ids unique on the page.
struct ChartText {
    std::string id;
    std::string title;
    std::string description;
};

enum class BalanceLine {
    Recorded,   // solid, a marker on every payment
    AtMinimum,  // dashed: the future at the minimum payment
    AtPayment,  // dashed finer and lighter: the future at a payment chosen
};

struct BalancePoint {
    double years;        // the date as a year and its fraction: 2019.5 for the middle of 2019
    double balance;      // where it is drawn
    std::string date;    // ISO 8601, as the tables show it
    std::string shown;   // the balance as the tables show it
    bool marked = true;  // a recorded payment (the opening balance has no marker)
};

struct BalanceSeries {
    BalanceLine line;
    std::string label;  // for the legend
    std::vector<BalancePoint> points;
};

std::string balanceChartSvg(const ChartText& text, const std::vector<BalanceSeries>& series);

// One stacked bar: what a calendar year's payments hold, its recorded payments solid, the
// future's hatched and lighter above them.
struct BarPart {
    double amount = 0.0;  // where it is drawn
    std::string shown;    // as the tables add it up ("" for a part the year does not have)
};

struct YearBar {
    int year = 0;
    BarPart recordedPrincipal;
    BarPart recordedInterest;
    BarPart futurePrincipal;
    BarPart futureInterest;
};

// The legend's words for the four parts, in the order above.
struct BarLegend {
    std::string recordedPrincipal;
    std::string recordedInterest;
    std::string futurePrincipal;
    std::string futureInterest;
};

std::string yearBarsSvg(const ChartText& text, const std::vector<YearBar>& bars, const BarLegend& legend);

// Where a date falls on a time axis: its year, and the months and days before it as a fraction
// of the year (the day's share of its month's length).
double yearsOf(int year, int month, int day, int monthLength);

}  // namespace pennywardston
