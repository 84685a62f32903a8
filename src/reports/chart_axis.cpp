#include "reports/chart_axis.h"

#include <algorithm>
#include <cmath>

namespace pennywardston {

namespace {

// Slack for a value that lies on a tick but missed it by a rounding of the division.
constexpr double kOnTick = 1e-9;

// The round step after `step`: 1, 2, 5, 10, 20, 50, ... times the same power of ten.
double nextRoundStep(double step) {
    const double power = std::pow(10.0, std::floor(std::log10(step) + kOnTick));
    const double factor = std::round(step / power);
    return factor < 2.0 ? 2.0 * power : factor < 5.0 ? 5.0 * power : 10.0 * power;
}

}  // namespace

double roundStep(double span, int most, double leastStep) {
    if (!(span > 0.0) || most < 1) return leastStep;
    double step = std::pow(10.0, std::floor(std::log10(span / most)));
    while (step < leastStep || std::ceil(span / step - kOnTick) > most) step = nextRoundStep(step);
    return step;
}

AxisScale valueAxis(double low, double high, int most, double leastStep) {
    if (!(high > low)) high = low + leastStep;
    double step = roundStep(high - low, most, leastStep);
    // Ends widened to ticks can take one step more than the span itself.
    auto first = [&] { return std::floor(low / step + kOnTick); };
    auto last = [&] { return std::ceil(high / step - kOnTick); };
    while (last() - first() > most) step = nextRoundStep(step);
    AxisScale scale;
    for (double k = first(); k <= last(); ++k)
        if (std::isfinite(k * step)) scale.ticks.push_back(k * step);
    // Near the end of what a double holds, an end widened to a tick is not finite: the figure
    // itself is the end, and what lies beyond a span too wide to hold is drawn at the edge.
    scale.low = std::isfinite(first() * step) ? first() * step : low;
    scale.high = std::isfinite(last() * step) ? last() * step : high;
    return scale;
}

AxisScale timeAxis(double low, double high, int most) {
    AxisScale scale;
    // Less than two round years inside: the axis runs from the year before to the year after.
    if (std::ceil(low - kOnTick) + 1.0 > std::floor(high + kOnTick)) {
        low = std::floor(low + kOnTick);
        high = std::max(std::ceil(high - kOnTick), low + 1.0);
    }
    scale.low = low;
    scale.high = high;
    const double step = roundStep(high - low, most, 1.0);
    for (double k = std::ceil(low / step - kOnTick); k * step <= high + kOnTick; ++k) scale.ticks.push_back(k * step);
    return scale;
}

}  // namespace pennywardston
