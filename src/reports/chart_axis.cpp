#include "reports/chart_axis.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

constexpr double kLargest = std::numeric_limits<double>::max();

}  // namespace

double drawable(double value) {
    if (std::isnan(value)) return 0.0;
    return std::clamp(value, -kLargest, kLargest);
}

double roundStep(double span, int most, double leastStep) {
    if (!(span > 0.0) || most < 1) return leastStep;
    double step = std::pow(10.0, std::floor(std::log10(span / most)));
    while (step < leastStep || std::ceil(span / step - kOnTick) > most) step = nextRoundStep(step);
    return step;
}

AxisScale valueAxis(double low, double high, int most, double leastStep) {
    low = drawable(low);
    high = drawable(high);
    if (!(high > low)) high = low + leastStep;
    if (!std::isfinite(high - low)) {
        // From one end of the doubles to the other: the axis of the halves, doubled back, its
        // ticks beyond the doubles left out.
        const AxisScale half = valueAxis(low / 2.0, high / 2.0, most, leastStep / 2.0);
        AxisScale scale;
        for (double tick : half.ticks)
            if (std::isfinite(tick * 2.0)) scale.ticks.push_back(tick * 2.0);
        scale.low = std::isfinite(half.low * 2.0) ? half.low * 2.0 : low;
        scale.high = std::isfinite(half.high * 2.0) ? half.high * 2.0 : high;
        return scale;
    }
    double step = roundStep(high - low, most, leastStep);
    // Ends widened to ticks can take one step more than the span itself.
    auto first = [&] { return std::floor(low / step + kOnTick); };
    auto last = [&] { return std::ceil(high / step - kOnTick); };
    while (last() - first() > most) step = nextRoundStep(step);
    AxisScale scale;
    // Counted, not stepped: past 2^53 adding one to a tick's number would not move it on.
    const int steps = static_cast<int>(last() - first());
    for (int n = 0; n <= steps; ++n) {
        const double tick = (first() + n) * step;
        if (std::isfinite(tick)) scale.ticks.push_back(tick);
    }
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
