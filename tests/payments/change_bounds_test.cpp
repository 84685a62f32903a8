/*
 * Pins three payment calculations to exact float values, so that even a last-digit change in
 * rounding fails.
 */
#include "payments/change_bounds.h"

#include <limits>

#include <gtest/gtest.h>

namespace pennywardston {
namespace {

// 100000 * 6 / 1200 = 500 of interest, plus 200 of escrow and 0.005, is 700.005.
TEST(MinimumPaymentBound, IsTheMonthsInterestPlusEscrowHalfACentUp) {
    EXPECT_EQ(lowestMinimumPayment(6.0f, 100000.0, 200.0f), 700.0050048828125f);
    EXPECT_EQ(lowestMinimumPayment(0.0f, 100000.0, 200.0f), 200.00500488281250f);
}

// (800 - 200) * 1200 / 100000 = 7.2, less 0.0005. A zero or negative balance, or a NaN, has to
// come out as the cap.
TEST(RateBound, IsTheRateThePaymentLessEscrowCoversCappedAt99999) {
    EXPECT_EQ(rateBound(800.0f, 200.0f, 100000.0), 7.19950008392334f);
    EXPECT_EQ(rateBound(1500.0f, 300.0f, 100000.0), 14.399499893188477f);
    EXPECT_EQ(rateBound(800.0f, 200.0f, 1000.0), 99.999f);    // would be 719.9995
    EXPECT_EQ(rateBound(800.0f, 200.0f, 0.0), 99.999f);       // no balance left
    EXPECT_EQ(rateBound(800.0f, 200.0f, -50.0), 99.999f);     // overpaid
    EXPECT_EQ(rateBound(800.0f, 200.0f, std::numeric_limits<double>::quiet_NaN()), 99.999f);
    EXPECT_EQ(rateBound(std::numeric_limits<float>::quiet_NaN(), 200.0f, 1000.0), 99.999f);
}

// The arguments are new value, old value, other value: 200 + (900 - 800) = 300.
TEST(LinkedProposal, MovesTheOtherValueByTheChange) {
    EXPECT_EQ(linkedProposal(900.0f, 800.0f, 200.0f), 300.0f);   // escrow after a payment change
    EXPECT_EQ(linkedProposal(250.0f, 200.0f, 800.0f), 850.0f);   // payment after an escrow change
    EXPECT_EQ(linkedProposal(100.0f, 800.0f, 200.0f), -500.0f);  // nothing keeps it positive
    EXPECT_EQ(linkedProposal(900.01f, 800.0f, 200.37f), 300.3800048828125f);
}

}  // namespace
}  // namespace pennywardston
