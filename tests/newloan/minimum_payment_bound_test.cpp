/*
 * Checks the smallest payment a new loan may have, and the help text that shows it, against worked
 * figures.
 */
#include "newloan/minimum_payment_bound.h"

#include <gtest/gtest.h>

namespace pennywardston {
namespace {

TEST(MinimumPaymentBound, OneMonthOfInterestPlusEscrowRoundedOnceToSingle) {
    // 12000 at 10 percent is 1200 a year and so 100 a month.
    EXPECT_EQ(minimumPaymentBound(10.0f, 12000.0, 0.0f), 100.0f);
    EXPECT_EQ(minimumPaymentBound(7.125f, 85000.5, 250.75f), 755.44049072265625f);
}

TEST(MinimumPaymentBound, HelpTextShowsTheBoundPlusHalfACentUnderTheDollarLadder) {
    struct Case {
        float bound;
        const char* help;
    };
    // The half cent is added in single precision, which decides close cases: 5 + 0.005 comes out
    // just above 5.005 and shows 5.01, while 100 + 0.005 comes out just below 100.005 and shows
    // 100.00.
    const Case cases[] = {
        {5.0f, "MUST BE AT LEAST $5.01"},
        {9.995f, "MUST BE AT LEAST $10.00"},  // the rung is chosen on the bound, not the shown figure
        {100.0f, "MUST BE AT LEAST $100.00"},
        {99.995f, "MUST BE AT LEAST $100.00"},
        {755.44049072265625f, "MUST BE AT LEAST $755.45"},
        {999.995f, "MUST BE AT LEAST $1000.00"},
        {1234.5f, "MUST BE AT LEAST $1234.51"},
        {9.98f, "MUST BE AT LEAST $9.98"},
        {99.98f, "MUST BE AT LEAST $99.99"},  // 99.98f + 0.005f lies above 99.985
        {999.98f, "MUST BE AT LEAST $999.98"},
    };
    for (const Case& c : cases) EXPECT_EQ(minimumPaymentHelp(c.bound), c.help) << c.bound;
}

}  // namespace
}  // namespace pennywardston
