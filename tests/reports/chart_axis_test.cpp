#include "reports/chart_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <string>
#include <vector>

#include "reports/html_text.h"

namespace pennywardston {
namespace {

TEST(ChartAxis, ValueAxesEndOnRoundTicksOneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        double low;
        double high;
        std::vector<double> ticks;
    };
    const std::vector<Case> cases = {
        {0.0, 120000.0, {0, 20000, 40000, 60000, 80000, 100000, 120000}},
        {0.0, 119144.91, {0, 20000, 40000, 60000, 80000, 100000, 120000}},
        {0.0, 120000.01, {0, 50000, 100000, 150000}},
        {0.0, 15549.17, {0, 5000, 10000, 15000, 20000}},
        {0.0, 5000.0, {0, 1000, 2000, 3000, 4000, 5000}},
        {-86.91, 900.0, {-200, 0, 200, 400, 600, 800, 1000}},
        {0.0, 3.0, {0, 1, 2, 3}},
        // Nothing to draw: one step of a dollar.
        {0.0, 0.0, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
        const AxisScale scale = valueAxis(c.low, c.high, 6, 1.0);
        EXPECT_EQ(scale.ticks, c.ticks);
        EXPECT_EQ(scale.low, c.ticks.front());
        EXPECT_EQ(scale.high, c.ticks.back());
    }
}

// A damaged loan may hold a balance near the end of what a double holds: the axis stays finite,
// so that every place on the chart is a number.
TEST(ChartAxis, AValueAxisNearTheEndOfTheDoublesStaysFinite) {
    const double huge = 1.6e308;
    for (const auto& [low, high] : {std::pair{0.0, huge}, std::pair{-huge, 0.0}, std::pair{-huge, huge}}) {
        SCOPED_TRACE(std::to_string(low) + " to " + std::to_string(high));
        const AxisScale scale = valueAxis(low, high, 6, 1.0);
        EXPECT_TRUE(std::isfinite(scale.low));
        EXPECT_TRUE(std::isfinite(scale.high));
        EXPECT_LE(scale.low, low);
        EXPECT_GE(scale.high, high);
        for (double tick : scale.ticks) EXPECT_TRUE(std::isfinite(tick)) << tick;
    }
    const AxisScale up = valueAxis(0.0, huge, 6, 1.0);
    EXPECT_EQ(up.ticks, (std::vector<double>{0.0, 5e307, 1e308, 1.5e308}));
    EXPECT_EQ(up.high, huge);

    // From one end of the doubles to the other, wider than a double holds: round ticks still.
    constexpr double kLargest = std::numeric_limits<double>::max();
    const AxisScale whole = valueAxis(-kLargest, kLargest, 6, 1.0);
    EXPECT_EQ(whole.ticks, (std::vector<double>{-1e308, 0.0, 1e308}));
    EXPECT_EQ(whole.low, -kLargest);
    EXPECT_EQ(whole.high, kLargest);
    EXPECT_EQ(valueAxis(-huge, huge, 6, 1.0).ticks, (std::vector<double>{-1e308, 0.0, 1e308}));
    // Only the low end at the end of the doubles: the high end is still widened to its tick, so
    // that no tick lies beyond the axis.
    const AxisScale lopsided = valueAxis(-kLargest, 1e300, 6, 1.0);
    ASSERT_FALSE(lopsided.ticks.empty());
    EXPECT_GE(lopsided.high, 1e300);
    EXPECT_EQ(lopsided.high, lopsided.ticks.back());
    EXPECT_LE(lopsided.low, lopsided.ticks.front());
    // An infinity is drawn at the end of the doubles, a NaN at 0.
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const AxisScale infinite = valueAxis(0.0, kInfinity, 6, 1.0);
    EXPECT_EQ(infinite.high, kLargest);
    EXPECT_EQ(infinite.ticks, (std::vector<double>{0.0, 5e307, 1e308, 1.5e308}));
    EXPECT_EQ(valueAxis(-kInfinity, 0.0, 6, 1.0).low, -kLargest);
    EXPECT_EQ(valueAxis(std::nan(""), 3.0, 6, 1.0).ticks, (std::vector<double>{0, 1, 2, 3}));
    // Nothing to span at the end of the doubles: one tick, and no end to the counting of ticks.
    EXPECT_EQ(valueAxis(kLargest, kLargest, 6, 1.0).ticks, std::vector<double>{kLargest});
}

TEST(ChartAxis, TimeAxesKeepTheirEndsAndTickRoundYears) {
    struct Case {
        double low;
        double high;
        double axisLow;
        double axisHigh;
        std::vector<double> ticks;
    };
    const std::vector<Case> cases = {
        {2019.2, 2046.6, 2019.2, 2046.6, {2020, 2025, 2030, 2035, 2040, 2045}},
        {2019.2, 2031.0, 2019.2, 2031.0, {2020, 2022, 2024, 2026, 2028, 2030}},
        {2020.4, 2024.6, 2020.4, 2024.6, {2021, 2022, 2023, 2024}},
        // Within a year: the whole years around it.
        {2022.0, 2022.8, 2022.0, 2023.0, {2022, 2023}},
        {2023.0, 2023.0, 2023.0, 2024.0, {2023, 2024}},
        {2019.9, 2020.5, 2019.0, 2021.0, {2019, 2020, 2021}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
        const AxisScale scale = timeAxis(c.low, c.high, 10);
        EXPECT_EQ(scale.ticks, c.ticks);
        EXPECT_EQ(scale.low, c.axisLow);
        EXPECT_EQ(scale.high, c.axisHigh);
    }
}

TEST(ChartAxis, TickLabelsAndPageText) {
    const std::vector<std::pair<double, std::string>> labels = {
        {0.0, "$0"}, {500.0, "$500"}, {1000.0, "$1,000"}, {120000.0, "$120,000"}, {1500000.0, "$1,500,000"},
        {-200.0, "-$200"}, {-2000.0, "-$2,000"}, {-0.4, "$0"},
        // Beyond every integer type, from a damaged file.
        {1e20, "$100,000,000,000,000,000,000"}, {-1e19, "-$10,000,000,000,000,000,000"}};
    for (const auto& [dollars, label] : labels) EXPECT_EQ(dollarsLabel(dollars), label);
    EXPECT_EQ(dollarsLabel(1e300).size(), 1u + 301u + 100u);  // "$", 301 digits and their commas
    EXPECT_EQ(dollarsLabel(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(chartCoordinate(312.04), "312.0");
    EXPECT_EQ(chartCoordinate(-0.01), "0.0");
    EXPECT_EQ(htmlEscaped("<a href=\"x\">Tom's & Ann's</a>"), "&lt;a href=&quot;x&quot;&gt;Tom&#39;s &amp; Ann&#39;s&lt;/a&gt;");
}

}  // namespace
}  // namespace pennywardston
