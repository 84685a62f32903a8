/*
 * Checks dollarText against exact strings, with amounts on both sides of the points where a %
 * appears between the dollar sign and the digits.
 */
#include "payments/dollar_ladder.h"

#include <gtest/gtest.h>

namespace pennywardston {
namespace {

TEST(DollarLadder, ShowsTheAmountRightAfterItsDollarSign) {
    struct Case {
        float amount;
        const char* text;
    };
    // A minus sign brings the %: -800 gets it, while 700.005, with as many digits, does not.
    const Case cases[] = {
        {5.0f, "$5.00"},
        {0.0f, "$0.00"},
        {9.999f, "$%10.00"},  // at the threshold: tested before rounding, so it overflows
        {10.0f, "$10.00"},
        {99.999f, "$%100.00"},
        {150.75f, "$150.75"},
        {700.0050048828125f, "$700.01"},
        {999.999f, "$%1000.00"},
        {1234.5f, "$1234.50"},
        {12345.6f, "$%12345.60"},
        {-5.0f, "$%-5.00"},
        {-800.0f, "$%-800.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(dollarText(c.amount), c.text) << c.amount;
}

}  // namespace
}  // namespace pennywardston
