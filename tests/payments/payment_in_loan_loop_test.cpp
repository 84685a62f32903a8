// A payment and its deletion as the user meets them on the loan menu: the summary drawn from
// the file after each operation.
#include <gtest/gtest.h>

#include "payments/loan_fixture.h"
#include "shell/loan_loop.h"
#include "shell/program_context.h"

namespace pennywardston {
namespace {

using testing::LoanFixture;

TEST(PaymentInLoanLoop, TheSummaryShowsThePaymentAndLosesItAgainOnDelete) {
    testing::LoanTerms terms;
    terms.originMonthDay = 1215;
    terms.originYear = 2010;
    terms.escrow = 150.0f;
    terms.minimumPayment = 1000.0f;
    LoanFixture loan(terms);
    ProgramContext program(loan.vc.console);
    program.directory.append({"HOUSE", "MLY"});
    program.openLoan.emplace(LoanFile::open(loan.path()));

    VirtualDevice& keys = loan.vc.device;
    keys.key(VirtualDevice::down()).key(VirtualDevice::enter());                                  // MAKE A PAYMENT
    keys.key(VirtualDevice::enter()).key(VirtualDevice::enter()).type("20").key(VirtualDevice::enter());
    const std::size_t afterPayment = 7;
    keys.key(VirtualDevice::up()).key(VirtualDevice::up()).key(VirtualDevice::enter()).type("Y");  // DELETE
    const std::size_t afterDelete = 11;
    keys.key(VirtualDevice::escape());
    runLoanLoop(program, program.directory.at(0));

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
