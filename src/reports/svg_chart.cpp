/*
 * Writes two SVG drawings as text: balance lines over time and stacked bars by year. Each makes a
 * first pass over its data for the extremes, gets its axis scale from them, and then writes its
 * elements in painting order, so that lines and bars lie over the grid. Both share one plot
 * rectangle, the ValueRows mapping and the legend helpers. Callers' texts go through htmlEscaped.
 * Element ids are built from the chart's own id, so two charts on one page need different ids.
 */
#include "reports/svg_chart.h"

#include <algorithm>
#include <cmath>

#include "reports/chart_axis.h"
#include "reports/html_text.h"

namespace pennywardston {

namespace {

// The drawing, in the SVG's own units; the page scales it to its width.
constexpr double kWidth = 760.0;
// Rows count downwards in SVG, so the plot's bottom is the larger number. The plot is 744 - 86 =
// 658 wide and 312 - 16 = 296 high.
constexpr double kHeight = 400.0;
constexpr double kPlotLeft = 86.0;    // room for "$120,000"
constexpr double kPlotRight = 744.0;
constexpr double kPlotTop = 16.0;
constexpr double kPlotBottom = 312.0;
// These rows below the plot must stay clear of one another and inside the height: the time ticks
// end at 318, and the legend's boxes reach from 375 to 389 of 400.
constexpr double kTickLabelRow = 332.0;
constexpr double kAxisTitleRow = 352.0;
constexpr double kLegendRow = 382.0;

constexpr int kMostValueSteps = 6;
constexpr int kMostYearSteps = 10;
constexpr double kLeastDollarStep = 1.0;

// Dark, middling and light, so that the three lines stay apart printed in grey.
constexpr const char* kInk = "#1b2a49";
constexpr const char* kRecordedColour = "#1b2a49";
constexpr const char* kMinimumColour = "#b35300";
constexpr const char* kPaymentColour = "#4f9d63";
constexpr const char* kInterestColour = "#e0962a";
// The future parts have these paler grounds under hatching in the recorded part's colour, so they
// differ from the recorded ones by pattern as well as by shade.
constexpr const char* kFuturePrincipalGround = "#b4c2dc";
constexpr const char* kFutureInterestGround = "#f8e2bb";
constexpr const char* kGridColour = "#d8d8d8";

struct LineLook {
    const char* colour;
    const char* dashes;  // "" for a solid line
    const char* className;
};

// Without a default case a compiler can warn when a new BalanceLine has no look. The return after
// the switch serves a value outside the enumerators: a solid line without a class of its own.
LineLook lookOf(BalanceLine line) {
    switch (line) {
        case BalanceLine::Recorded: return {kRecordedColour, "", "recorded"};
        case BalanceLine::AtMinimum: return {kMinimumColour, "10 5", "at-minimum"};
        case BalanceLine::AtPayment: return {kPaymentColour, "3 4", "at-payment"};
    }
    return {kInk, "", ""};
}

// The leading blank is part of the result, so attributes can be chained straight after an
// element's name. The value is escaped, the name is not.
std::string attribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + htmlEscaped(value) + "\"";
}

std::string at(const char* name, double value) { return attribute(name, chartCoordinate(value)); }

// A value axis mapped onto the plot's rows, top to bottom. Worked on halves, so that an axis
// from one end of the doubles to the other (a damaged file's figures) still gives a row.
struct ValueRows {
    AxisScale scale;
    double row(double value) const {
        // From -1e308 to 1e308 the plain difference would overflow to infinity, while the halves
        // give 1e308. On a scale from 0 to 1000 the value 250 has the share 125 / 500 = 0.25 and
        // the row 312 - 0.25 * 296 = 238. An axis without extent puts its values on the bottom
        // row.
        const double span = scale.high / 2.0 - scale.low / 2.0;
        const double share = span > 0.0 ? (drawable(value) / 2.0 - scale.low / 2.0) / span : 0.0;
        return kPlotBottom - share * (kPlotBottom - kPlotTop);
    }
};

// A stack's next height, kept where a chart can draw it.
double stacked(double base, double amount) { return drawable(base + amount); }

// Leaves the svg element open for the caller to close. The title and description are tied to the
// drawing by id for screen readers; aria-labelledby splits its value at blanks, so the chart's id
// must hold none.
std::string openSvg(const ChartText& text) {
    const std::string titleId = text.id + "-title";
    const std::string descId = text.id + "-desc";
    return "<svg class=\"chart\"" + attribute("id", text.id) + " viewBox=\"0 0 " + chartCoordinate(kWidth) + " " +
           chartCoordinate(kHeight) + "\" role=\"img\"" + attribute("aria-labelledby", titleId + " " + descId) +
           ">\n<title" + attribute("id", titleId) + ">" + htmlEscaped(text.title) + "</title>\n<desc" +
           attribute("id", descId) + ">" + htmlEscaped(text.description) + "</desc>\n";
}

// The horizontal grid with its dollar labels, and the frame's left and bottom sides.
std::string valueAxisSvg(const ValueRows& rows) {
    std::string svg = "<g class=\"value-axis\" font-size=\"12\" fill=\"" + std::string(kInk) + "\">\n";
    for (double tick : rows.scale.ticks) {
        const double y = rows.row(tick);
        svg += "<line" + at("x1", kPlotLeft) + at("y1", y) + at("x2", kPlotRight) + at("y2", y) + " stroke=\"" +
               kGridColour + "\" stroke-width=\"1\"/>";
        // A text's y is its baseline, so the 4 units down bring the figures level with their grid
        // line. They end 8 units left of the plot.
        svg += "<text" + at("x", kPlotLeft - 8.0) + at("y", y + 4.0) + " text-anchor=\"end\"" +
               attribute("data-value", chartCoordinate(tick)) + ">" + htmlEscaped(dollarsLabel(tick)) + "</text>\n";
    }
    // Goes from the top left down to the bottom and then right. It follows the grid so that it
    // lies over the ends of the grid's lines.
    svg += "</g>\n<path class=\"frame\" d=\"M" + chartCoordinate(kPlotLeft) + " " + chartCoordinate(kPlotTop) + "V" +
           chartCoordinate(kPlotBottom) + "H" + chartCoordinate(kPlotRight) + "\" fill=\"none\" stroke=\"" + kInk +
           "\" stroke-width=\"1.5\"/>\n";
    return svg;
}

std::string axisTitle(double x, const std::string& title) {
    return "<text class=\"axis-title\"" + at("x", x) + at("y", kAxisTitleRow) +
           " text-anchor=\"middle\" font-size=\"13\" fill=\"" + kInk + "\">" + htmlEscaped(title) + "</text>\n";
}

// The text stands at the point it is turned about, x 16 and y (16 + 312) / 2 = 164, so it turns in
// place. Moving it means changing both the position and the rotation.
std::string valueAxisTitle() {
    return "<text class=\"axis-title\" x=\"16\"" + at("y", (kPlotTop + kPlotBottom) / 2.0) +
           " text-anchor=\"middle\" font-size=\"13\" fill=\"" + kInk + "\" transform=\"rotate(-90 16 " +
           chartCoordinate((kPlotTop + kPlotBottom) / 2.0) + ")\">Dollars</text>\n";
}

// A legend entry from `x` on the legend row: its swatch drawn by `swatch`, then its words.
// Returns the x after it.
double legendEntry(std::string& svg, double x, const std::string& swatch, const std::string& words) {
    // Swatches are 24 wide and the words start at 30, which leaves a gap of 6. Eight characters
    // from x 86 return 86 + 30 + 52 + 24 = 192 for the next entry. The size counts bytes, so words
    // beyond ASCII get more room than they need.
    svg += swatch;
    svg += "<text" + at("x", x + 30.0) + at("y", kLegendRow + 4.0) + " font-size=\"12\" fill=\"" + kInk + "\">" +
           htmlEscaped(words) + "</text>\n";
    // About 6.5 units a character at this size.
    return x + 30.0 + 6.5 * static_cast<double>(words.size()) + 24.0;
}

std::string lineSwatch(double x, const LineLook& look) {
    std::string dashes = *look.dashes ? attribute("stroke-dasharray", look.dashes) : "";
    return "<line" + at("x1", x) + at("y1", kLegendRow) + at("x2", x + 24.0) + at("y2", kLegendRow) + " stroke=\"" +
           look.colour + "\" stroke-width=\"3\"" + dashes + "/>";
}

// The fill may be a colour or a url(#...) reference to a hatch pattern.
std::string boxSwatch(double x, const std::string& fill) {
    return "<rect" + at("x", x) + at("y", kLegendRow - 7.0) + " width=\"24\" height=\"14\"" + attribute("fill", fill) +
           " stroke=\"" + kInk + "\" stroke-width=\"0.5\"/>";
}

}  // namespace

// April 16, 2019 in a month of 30 days gives 2019 + (3 + 15 / 30) / 12, about 2019.29. A length of
// 0 or less places the row at the month's start and avoids a division by zero. Day 0 falls just
// before the month, and a day past its length beyond it.
double yearsOf(int year, int month, int day, int monthLength) {
    const double intoMonth = monthLength > 0 ? static_cast<double>(day - 1) / monthLength : 0.0;
    return year + (month - 1 + intoMonth) / 12.0;
}

std::string balanceChartSvg(const ChartText& text, const std::vector<BalanceSeries>& series) {
    double first = 0.0;
    double last = 0.0;
    // Starting both at zero keeps zero within the value range, even when the balances all lie far
    // above it.
    double lowest = 0.0;
    double highest = 0.0;
    // Marks whether a point has been seen. Without it the first date would be compared with 0.0,
    // and the time range would stretch back to the year 0.
    bool any = false;
    for (const BalanceSeries& line : series)
        for (const BalancePoint& point : line.points) {
            first = any ? std::min(first, point.years) : point.years;
            last = any ? std::max(last, point.years) : point.years;
            lowest = std::min(lowest, drawable(point.balance));
            highest = std::max(highest, drawable(point.balance));
            any = true;
        }
    const AxisScale years = timeAxis(first, last, kMostYearSteps);
    const ValueRows rows{valueAxis(lowest, highest, kMostValueSteps, kLeastDollarStep)};
    // Relies on timeAxis giving a `high` above its `low`, also when all points share one date. On
    // a scale from 2020 to 2030 the middle of the range, 2025, lands at 86 + 0.5 * 658 = 415.
    auto column = [&](double x) { return kPlotLeft + (x - years.low) / (years.high - years.low) * (kPlotRight - kPlotLeft); };

    std::string svg = openSvg(text);
    svg += valueAxisSvg(rows);
    svg += "<g class=\"time-axis\" font-size=\"12\" fill=\"" + std::string(kInk) + "\">\n";
    for (double tick : years.ticks) {
        const double x = column(tick);
        svg += "<line" + at("x1", x) + at("y1", kPlotBottom) + at("x2", x) + at("y2", kPlotBottom + 6.0) +
               " stroke=\"" + kInk + "\" stroke-width=\"1\"/>";
        // The label is the tick rounded to a whole year, since to_string on the double itself
        // would add six decimals.
        svg += "<text" + at("x", x) + at("y", kTickLabelRow) + " text-anchor=\"middle\"" +
               attribute("data-value", chartCoordinate(tick)) + ">" + std::to_string(std::lround(tick)) + "</text>\n";
    }
    svg += "</g>\n";
    svg += axisTitle((kPlotLeft + kPlotRight) / 2.0, "Year");
    svg += valueAxisTitle();

    // Later series are painted over earlier ones, so the caller's order decides which line stays
    // visible where they cross.
    for (const BalanceSeries& line : series) {
        const LineLook look = lookOf(line.line);
        std::string points;
        for (const BalancePoint& point : line.points) {
            if (!points.empty()) points += ' ';
            points += chartCoordinate(column(point.years)) + "," + chartCoordinate(rows.row(point.balance));
        }
        // Without fill="none" SVG would fill the area under the line in black.
        svg += "<polyline" + attribute("class", std::string("line ") + look.className) + attribute("points", points) +
               " fill=\"none\" stroke=\"" + look.colour + "\" stroke-width=\"2.5\" stroke-linejoin=\"round\"" +
               (*look.dashes ? attribute("stroke-dasharray", look.dashes) : "") + "/>\n";
        if (line.line != BalanceLine::Recorded) continue;
        svg += "<g" + attribute("class", std::string("points ") + look.className) + " fill=\"" + look.colour + "\">\n";
        for (const BalancePoint& point : line.points) {
            // An unmarked point still bends the line and only lacks its circle; balancePoints
            // leaves the opening row unmarked.
            if (!point.marked) continue;
            // The title inside the circle is what browsers show on hovering. It and the data
            // attributes carry the shown text, not the value used for the position.
            svg += "<circle" + at("cx", column(point.years)) + at("cy", rows.row(point.balance)) + " r=\"3.5\"" +
                   attribute("data-date", point.date) + attribute("data-balance", point.shown) + "><title>" +
                   htmlEscaped(point.date + ": " + point.shown) + "</title></circle>\n";
        }
        svg += "</g>\n";
    }

    svg += "<g class=\"legend\">\n";
    double x = kPlotLeft;
    for (const BalanceSeries& line : series) {
        const LineLook look = lookOf(line.line);
        x = legendEntry(svg, x, lineSwatch(x, look), line.label);
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

std::string yearBarsSvg(const ChartText& text, const std::vector<YearBar>& bars, const BarLegend& legend) {
    // Parts above zero stack upwards from it, a part below zero (a payment that did not cover
    // its interest) downwards.
    double lowest = 0.0;
    double highest = 0.0;
    // This pass has to stack just as the drawing loop below does, or bars would leave the plot. A
    // principal of -20 with an interest of 120 reaches up to 120 and down to -20, not to their sum
    // of 100.
    for (const YearBar& bar : bars) {
        double up = 0.0;
        double down = 0.0;
        for (const BarPart* part : {&bar.recordedPrincipal, &bar.recordedInterest, &bar.futurePrincipal, &bar.futureInterest}) {
            double& base = part->amount >= 0.0 ? up : down;
            base = stacked(base, part->amount);
        }
        highest = std::max(highest, up);
        lowest = std::min(lowest, down);
    }
    const ValueRows rows{valueAxis(lowest, highest, kMostValueSteps, kLeastDollarStep)};
    // At least one slot, so that an empty chart does not divide by zero. Ten years give slots of
    // 65.8 and bars of 46.06, with 9.87 free on either side.
    const double slots = static_cast<double>(std::max<std::size_t>(bars.size(), 1));
    const double slot = (kPlotRight - kPlotLeft) / slots;
    const double barWidth = slot * 0.7;
    // Serves as a divisor when the labels are written, so it must not come to 0.
    const int labelStep = static_cast<int>(roundStep(slots, kMostYearSteps * 2, 1.0));

    const std::string principalHatch = text.id + "-future-principal";
    const std::string interestHatch = text.id + "-future-interest";
    // A url(#...) reference is looked up in the whole page, which is why the pattern's id carries
    // the chart's. With userSpaceOnUse the tile stays 6 units wide whatever the box's size, and
    // the rotation makes the upright stripe a diagonal one.
    auto hatch = [&](const std::string& id, const char* ground, const char* lines) {
        return "<pattern" + attribute("id", id) +
               " width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\">"
               "<rect width=\"6\" height=\"6\"" + attribute("fill", ground) + "/><line x1=\"0\" y1=\"0\" x2=\"0\" "
               "y2=\"6\"" + attribute("stroke", lines) + " stroke-width=\"2.5\"/></pattern>";
    };

    std::string svg = openSvg(text);
    svg += "<defs>" + hatch(principalHatch, kFuturePrincipalGround, kRecordedColour) +
           hatch(interestHatch, kFutureInterestGround, kInterestColour) + "</defs>\n";
    svg += valueAxisSvg(rows);
    svg += axisTitle((kPlotLeft + kPlotRight) / 2.0, "Calendar year");
    svg += valueAxisTitle();

    // Ties a part of a bar to its class, fill and words, so that bars and legend are drawn from
    // one table. `words` points into `legend`, which outlives the table.
    struct PartLook {
        const BarPart YearBar::*part;
        const char* name;
        std::string fill;
        const std::string* words;
    };
    // This order is both the stacking order outwards from zero and the order of the legend.
    const PartLook looks[] = {
        {&YearBar::recordedPrincipal, "recorded-principal", kRecordedColour, &legend.recordedPrincipal},
        {&YearBar::recordedInterest, "recorded-interest", kInterestColour, &legend.recordedInterest},
        {&YearBar::futurePrincipal, "future-principal", "url(#" + principalHatch + ")", &legend.futurePrincipal},
        {&YearBar::futureInterest, "future-interest", "url(#" + interestHatch + ")", &legend.futureInterest},
    };

    svg += "<g class=\"bars\" font-size=\"12\" fill=\"" + std::string(kInk) + "\">\n";
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const YearBar& bar = bars[i];
        const double left = kPlotLeft + slot * static_cast<double>(i) + (slot - barWidth) / 2.0;
        svg += "<g class=\"year\"" + attribute("data-year", std::to_string(bar.year)) + ">";
        double up = 0.0;
        double down = 0.0;
        for (const PartLook& look : looks) {
            const BarPart& part = bar.*look.part;
            // Empty text means no payments of this kind in the year. A part shown as "0.00" passes
            // and gets a box of no height.
            if (part.shown.empty()) continue;
            double& base = part.amount >= 0.0 ? up : down;
            const double from = rows.row(base);
            base = stacked(base, part.amount);
            const double to = rows.row(base);
            // A rect needs its upper edge and a height that is not negative, whichever way the
            // part stacks. On a scale from 0 to 1000 a first part of 250 runs from row 312 to 238,
            // so y is 238 and the height 74; a second one starts from 238.
            svg += "<rect" + attribute("class", look.name) + at("x", left) + at("y", std::min(from, to)) +
                   at("width", barWidth) + at("height", std::fabs(from - to)) + attribute("fill", look.fill) +
                   attribute("data-amount", part.shown) + " stroke=\"" + kInk + "\" stroke-width=\"0.5\"><title>" +
                   htmlEscaped(std::to_string(bar.year) + ", " + *look.words + ": " + part.shown) + "</title></rect>";
        }
        // Counted from the first bar, not by round years: a step of 5 from 2018 labels 2018, 2023
        // and so on.
        if (i % static_cast<std::size_t>(labelStep) == 0)
            svg += "<text" + at("x", left + barWidth / 2.0) + at("y", kTickLabelRow) + " text-anchor=\"middle\">" +
                   std::to_string(bar.year) + "</text>";
        svg += "</g>\n";
    }
    svg += "</g>\n<g class=\"legend\">\n";
    double x = kPlotLeft;
    // Lists all four parts, also those that no bar of this chart has.
    for (const PartLook& look : looks) x = legendEntry(svg, x, boxSwatch(x, look.fill), *look.words);
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace pennywardston
