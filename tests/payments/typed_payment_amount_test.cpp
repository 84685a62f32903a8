#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "payments/loan_fixture.h"
#include "payments/make_payment.h"
#include "support/key_script.h"

namespace pennywardston {
namespace {

using testing::LoanFixture;
using namespace testing::keys;

// An amount taken from the command line is the one PAY EXTRA records when the same characters
// are typed into its field: the same single, to the last bit.
TEST(TypedPaymentAmount, IsWhatThePayExtraFieldRecordsForTheSameKeys) {
    const std::vector<std::string> typed = {"1200", "1234.5", "1234.56", "1050.", ".75", "0.1", "99999.99",
                                            "10000", "00012.30", "333.33"};
    for (const std::string& text : typed) {
        SCOPED_TRACE(text);
        const std::optional<float> amount = typedPaymentAmount(text);
        ASSERT_TRUE(amount.has_value());
        // A minimum payment low enough for every amount of the table to be taken.
        LoanFixture loan({.escrow = 0.0f, .minimumPayment = 0.01f});
        queueKeys(loan.vc.device, kDown + kEnter + text + kEnter + kEnter + kEnter);
        LoanContext context = loan.open();
        makePayment(context);
        EXPECT_EQ(loan.record(1).amount, *amount);
    }
    EXPECT_EQ(typedPaymentAmount("1234.56"), 1234.56f);
    EXPECT_EQ(typedPaymentAmount(".75"), 0.75f);
}

TEST(TypedPaymentAmount, RefusesWhatTheFieldWouldNotTakeAsTyped) {
    for (const char* text : {"", "-5", "+5", "1,200", "12a", "1200 ", " 1200", "12.345", "1.2.3", "100000",
                             "$1200", "1e3"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(typedPaymentAmount(text), std::nullopt);
    }
}

}  // namespace
}  // namespace pennywardston
