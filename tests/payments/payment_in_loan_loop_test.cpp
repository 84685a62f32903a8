// A payment and its deletion as the user meets them on the loan menu: the summary drawn from
// the file after each operation.
#include <gtest/gtest.h>

#include "payments/loan_fixture.h"
#include "shell/loan_loop.h"
#include "shell/program_context.h"
#include "support/key_script.h"

namespace pennywardston {
namespace {

using testing::LoanFixture;

TEST(PaymentInLoanLoop, TheSummaryShowsThePaymentAndLosesItAgainOnDelete) {
    LoanFixture loan({.originMonthDay = 1215, .originYear = 2010, .escrow = 150.0f, .minimumPayment = 1000.0f});
    ProgramContext program(loan.vc.console);
    program.directory.append({"HOUSE", LoanKind::Monthly});
    program.openLoan.emplace(loan.openFile());

    using testing::kDown, testing::kEnter, testing::kEsc, testing::kUp;
    const std::string pay = kDown + kEnter + kEnter + kEnter + "20" + kEnter;  // MAKE A PAYMENT
    const std::string deleteIt = kUp + kUp + kEnter + "Y";                    // DELETE LAST PAYMENT
    // The screens when the first key after each operation was taken.
    const std::size_t afterPayment = testing::keysOf(pay).size();
    const std::size_t afterDelete = afterPayment + testing::keysOf(deleteIt).size();
    testing::queueKeys(loan.vc.device, pay + deleteIt + kEsc);
    runLoanLoop(program, program.directory.at(0));
    const VirtualDevice& keys = loan.vc.device;

    const Screen& paid = keys.screensAtKeys()[afterPayment];
    EXPECT_EQ(paid.text(4, 27, 25), "BALANCE          99650.00");
    EXPECT_EQ(paid.text(9, 24, 34), "LAST PAYMENT     JANUARY 20, 2011 ");
    EXPECT_EQ(paid.text(10, 24, 28), "TOTAL PAYMENTS             1");
    const Screen& deleted = keys.screensAtKeys()[afterDelete];
    EXPECT_EQ(deleted.text(4, 27, 25), "BALANCE         100000.00");
    EXPECT_EQ(deleted.text(9, 24, 35), "LAST PAYMENT     DECEMBER 15, 2010 ");
    EXPECT_EQ(deleted.text(10, 24, 28), "TOTAL PAYMENTS             0");
    EXPECT_FALSE(program.openLoan.has_value());
}

}  // namespace
}  // namespace pennywardston
