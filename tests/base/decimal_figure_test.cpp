/*
 * Checks DecimalFigure, a decimal number read from digits and subtracted without rounding.
 * Differences are compared as text, along with beyondHalfACent, which tells whether two figures
 * differ by more than half a cent.
 */
#include "base/decimal_figure.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pennywardston {
namespace {

// A failed read is recorded, and zero stands in for it, so the test can go on without opening an
// empty optional.
DecimalFigure figure(const std::string& digits) {
    const std::optional<DecimalFigure> read = DecimalFigure::read(digits);
    EXPECT_TRUE(read.has_value()) << digits;
    return read.value_or(*DecimalFigure::read("0"));
}

TEST(DecimalFigure, DifferencesAreExactAndShownWithAtLeastTwoDecimals) {
    struct Case {
        std::string a;
        std::string b;
        std::string difference;
        bool beyondHalfACent;
    };
    // The half-cent limit is strict and ignores the sign: 0.005 and -0.005 are within it, 0.0051
    // and -0.0051 beyond.
    const std::vector<Case> cases = {
        {"723.41", "723.40", "0.01", true},
        {"723.40", "723.41", "-0.01", true},
        {"723.40", "723.40", "0.00", false},
        {"723.405", "723.40", "0.005", false},
        {"723.4051", "723.40", "0.0051", true},
        {"723.395", "723.40", "-0.005", false},
        {"723.3949", "723.40", "-0.0051", true},
        {"1050", "1050.00", "0.00", false},
        {".5", "0.50", "0.00", false},
        {"-0.05", "0.05", "-0.10", true},
        {"999999999999.999999", "-999999999999.999999", "1999999999999.999998", true},
        {"119144.91", "0.000001", "119144.909999", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " - " + c.b);
        const DecimalFigure difference = figure(c.a) - figure(c.b);
        EXPECT_EQ(difference.shown(), c.difference);
        EXPECT_EQ(difference.beyondHalfACent(), c.beyondHalfACent);
    }
    EXPECT_EQ(figure("-0.00").shown(), "0.00");
    EXPECT_EQ(figure("12.5").shown(), "12.50");
    EXPECT_TRUE((figure("0.01") - figure("0")).positive());
    EXPECT_FALSE(figure("0").positive());
    // Equality goes by value, not by the number of decimals written.
    EXPECT_EQ(figure("1.10"), figure("1.1"));
}

TEST(DecimalFigure, TextTooWideOrNotDigitsIsNone) {
    // Thirteen digits before the point or seven after it are refused; the table above reads twelve
    // and six.
    for (const char* digits : {"", "-", ".", "1.2.3", "12a", "$5", "1,000", "1234567890123", "0.0000001", "+5", " 5"})
        EXPECT_FALSE(DecimalFigure::read(digits).has_value()) << digits;
}

}  // namespace
}  // namespace pennywardston
