/*
 * Pins the early payoff planner's results for fixed loans, then its two helpers on their own. A
 * plan runs from the term at the minimum payment down towards the term with 400 more a month, in
 * steps that payoffStep sizes by the months between the two. Payments are compared exactly as
 * floats, so a change in rounding or order of arithmetic fails here.
 */
#include "loan/early_payoff.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace pennywardston {
namespace {

TEST(EarlyPayoff, ThirtyYearLoanListsNineShorterTermsUntilTheExtraPassesFourHundred) {
    EarlyPayoff plan = planEarlyPayoff(100000.0, 6.0f, 600.0f);
    ASSERT_TRUE(plan.withinReach);
    EXPECT_FALSE(plan.paidOff);
    EXPECT_EQ(plan.minimumTerm, 360);
    EXPECT_EQ(plan.plusTerm, 139);
    // 360 - 139 = 221 months saved, which falls in the 121 to 240 band of payoffStep.
    EXPECT_EQ(plan.step, 24);

    struct Expected {
        int months;
        float payment;
        float extra;
    };
    // Terms start one step below 360 and stop at 144, since 120 would fall under the 139-month
    // limit. Each extra is the payment less the 600 minimum.
    const std::vector<Expected> expected = {
        {336, 615.1240234375f, 15.1240234375f},         {312, 633.677001953125f, 33.677001953125f},
        {288, 655.97808837890625f, 55.97808837890625f}, {264, 683.074462890625f, 83.074462890625f},
        {240, 716.4310302734375f, 116.4310302734375f},  {216, 758.16229248046875f, 158.16229248046875f},
        {192, 811.4378662109375f, 211.4378662109375f},  {168, 881.23590087890625f, 281.23590087890625f},
        {144, 975.8502197265625f, 375.8502197265625f},
    };
    ASSERT_EQ(plan.terms.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].months);
        EXPECT_EQ(plan.terms[i].months, expected[i].months);
        EXPECT_EQ(plan.terms[i].payment, expected[i].payment);
        EXPECT_EQ(plan.terms[i].extra, expected[i].extra);
    }
}

TEST(EarlyPayoff, ZeroRateDividesTheBalanceEvenly) {
    // Tmin = floor(12000 / 500 + 0.95) = 24, Tplus = floor(12000 / 900 + 0.95) = 14, step 2.
    EarlyPayoff plan = planEarlyPayoff(12000.0, 0.0f, 500.0f);
    ASSERT_TRUE(plan.withinReach);
    EXPECT_EQ(plan.minimumTerm, 24);
    EXPECT_EQ(plan.plusTerm, 14);
    EXPECT_EQ(plan.step, 2);
    std::vector<int> months;
    for (const PayoffTerm& term : plan.terms) months.push_back(term.months);
    // The shortest term itself is listed when a step lands on it, as 14 does here.
    EXPECT_EQ(months, (std::vector<int>{22, 20, 18, 16, 14}));
    EXPECT_EQ(plan.terms[0].payment, 545.45452880859375f);
    EXPECT_EQ(plan.terms[4].extra, 357.14288330078125f);
}

TEST(EarlyPayoff, PaidOffAndOutOfReachLoans) {
    EarlyPayoff paid = planEarlyPayoff(0.0, 6.0f, 600.0f);
    EXPECT_TRUE(paid.paidOff);
    // A paid-off loan counts as within reach, with no terms to offer.
    EXPECT_TRUE(paid.withinReach);
    EXPECT_EQ(paid.minimumTerm, 0);
    EXPECT_TRUE(paid.terms.empty());

    EXPECT_TRUE(planEarlyPayoff(-12.5, 6.0f, 600.0f).paidOff);
    // About 855,000 months: more than the month count holds.
    EXPECT_FALSE(planEarlyPayoff(1000000.0, 0.01f, 8.34f).withinReach);
    // An infinite payment exceeds the interest, yet is still refused.
    EXPECT_FALSE(planEarlyPayoff(1e300, 6.0f, std::numeric_limits<float>::infinity()).withinReach);
}

TEST(EarlyPayoff, StepGrowsWithTheMonthsSaved) {
    // Each pair of cases straddles a band's edge: the upper bound belongs to the smaller step.
    const std::vector<std::pair<int, int>> cases = {{0, 2},    {24, 2},   {25, 6},   {60, 6},  {61, 12},
                                                    {120, 12}, {121, 24}, {240, 24}, {241, 30}, {300, 30},
                                                    {301, 36}};
    for (auto [saved, step] : cases) EXPECT_EQ(payoffStep(saved), step) << saved;
}

TEST(EarlyPayoff, TermsAreWrittenAsYearsAndMonths) {
    // Years are padded to two columns, months are not, and zero months drop the comma: 125 is 10 *
    // 12 + 5.
    const std::vector<std::pair<int, std::string>> cases = {
        {11, " 0,11"}, {13, " 1,1"}, {24, " 2"}, {360, "30"}, {0, " 0"}, {125, "10,5"}};
    for (const auto& [months, text] : cases) EXPECT_EQ(yearsAndMonths(months), text) << months;
}

}  // namespace
}  // namespace pennywardston
