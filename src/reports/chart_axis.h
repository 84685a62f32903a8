// Round values for the ticks of a chart's axis: multiples of 1, 2 or 5 times a power of ten
// (2000, 5000, 20000 dollars; 1, 2, 5, 10 years), so each labelled tick reads as a round figure.
// Positions on a chart are drawing, not money: plain doubles, never rounded to cents. Pure.
#pragma once

#include <vector>

namespace pennywardston {

// A figure where a chart can draw it: a damaged file's figure beyond what a double holds (an
// infinity, a shown figure too wide to read back) at the end of the doubles, a NaN at 0.
double drawable(double value);

// The smallest round step at least `leastStep` that cuts `span` into at most `most` steps.
double roundStep(double span, int most, double leastStep);

struct AxisScale {
    double low = 0.0;   // the axis's ends
    double high = 1.0;
    std::vector<double> ticks;  // round values from low to high, in order
};

// A value axis holding `low` to `high` (taken as drawable() makes them), its ends widened to
// the round ticks just outside them, with at most `most` steps between ticks. Its ends and ticks
// are finite, also from one end of the doubles to the other, where high - low is not.
AxisScale valueAxis(double low, double high, int most, double leastStep);

// A time axis from `low` to `high` (in years, 2019.5 for the middle of 2019) that keeps its ends,
// with a tick on each round year inside them, at most `most` steps apart; when fewer than two
// years begin inside, its ends are widened to the whole years around them.
AxisScale timeAxis(double low, double high, int most);

}  // namespace pennywardston
