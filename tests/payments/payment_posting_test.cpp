#include "payments/payment_posting.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "loan/loan_arithmetic.h"
#include "payments/loan_fixture.h"

namespace pennywardston {
namespace {

using testing::LoanFixture;

struct AccrualCase {
    const char* what;
    Accrual accrual;
    std::int16_t days;
    float rate;
    double balance;
    float interest;
};

void PrintTo(const AccrualCase& c, std::ostream* out) { *out << c.what; }

class AccrualRule : public ::testing::TestWithParam<AccrualCase> {};

TEST_P(AccrualRule, GivesTheSingleTheExtendedExpressionRoundsTo) {
    const AccrualCase& c = GetParam();
    EXPECT_EQ(accruedInterest(c.accrual, c.days, c.rate, c.balance), c.interest) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Loans, AccrualRule,
    ::testing::Values(AccrualCase{"monthly, one month whatever the days", Accrual::Monthly, 56, 6.0f, 100000.0, 500.0f},
                      AccrualCase{"monthly, fraction of a cent kept", Accrual::Monthly, 0, 6.25f, 123456.78, 643.00408935546875f},
                      AccrualCase{"daily over 56 days", Accrual::Daily, 56, 7.5f, 85000.0, 978.0822143554688f},
                      AccrualCase{"daily, earlier day of the month", Accrual::Daily, -5, 7.5f, 85000.0, -87.328765869140625f},
                      AccrualCase{"daily, same day", Accrual::Daily, 0, 7.5f, 85000.0, 0.0f}));

TEST(BalanceAfterPayment, AddsInterestAndEscrowAndTakesOffThePayment) {
    EXPECT_EQ(balanceAfterPayment(100000.0, 500.0f, 150.0f, 1000.0f), 99650.0);
    // Escrow less payment is formed in extended precision: done in single it would come to
    // 123112.11410644531.
    EXPECT_EQ(balanceAfterPayment(123456.78, 643.00408935546875f, 12.34f, 1000.01f), 123112.11407974243);
    // A payment below interest plus escrow makes the balance grow.
    EXPECT_EQ(balanceAfterPayment(100000.0, 500.0f, 200.0f, 600.0f), 100100.0);
}

TEST(PostPayment, TurnsTheStateRecordIntoThePaymentAndWritesTheNextStateRecord) {
    LoanFixture loan({.kind = LoanKind::Daily, .originMonthDay = 1115, .originYear = 2011, .balance = 85000.0, .rate = 7.5f,
                      .escrow = 150.0f, .minimumPayment = 1000.0f},
                     2);
    LoanRecord before = loan.record(3);
    LoanContext context = loan.open();

    float interest = postPayment(context.file, 3, LoanKind::Daily, PaymentEntry{110, 2012, 1000.0f, 56});

    EXPECT_EQ(interest, 975.78082275390625f);  // 56 days at 7.5 on 84800
    // The old state record dated and paid, its balance, rate and escrow kept; the next one holds
    // 84800 + 975.78... + 150 - 1000.
    EXPECT_EQ(loan.record(3).encode(), testing::paymentRecord(110, 2012, before.balance, 7.5f, 150.0f, 1000.0f).encode());
    EXPECT_EQ(loan.record(4).encode(), testing::stateRecord(84925.780822753906, 7.5f, 150.0f).encode());
    EXPECT_EQ(loan.reload().stateRecord, 4);
}

// The records of a posting, worked out without a file, are those postPayment writes: the state
// record dated and paid (its other fields kept, a stale amount included) and a fresh state record.
TEST(PostedPayment, IsTheStateRecordDatedAndPaidAndAFreshStateRecord) {
    const LoanRecord state{0, 0, 85000.0, 7.5f, 150.0f, 321.0f};
    const PostedPayment daily = postedPayment(state, LoanKind::Daily, PaymentEntry{110, 2012, 1000.0f, 56});
    EXPECT_EQ(daily.interest, 978.0822143554688f);
    EXPECT_EQ(daily.payment.encode(), testing::paymentRecord(110, 2012, 85000.0, 7.5f, 150.0f, 1000.0f).encode());
    EXPECT_EQ(daily.nextState.encode(),
              testing::stateRecord(balanceAfterPayment(85000.0, daily.interest, 150.0f, 1000.0f), 7.5f, 150.0f).encode());
    // The monthly rule takes no notice of the days.
    EXPECT_EQ(postedPayment(state, LoanKind::Monthly, PaymentEntry{110, 2012, 1000.0f, 56}).interest, 531.25f);

    LoanFixture loan({.kind = LoanKind::Daily, .balance = 85000.0, .rate = 7.5f, .escrow = 150.0f}, 2);
    LoanContext context = loan.open();
    const PostedPayment expected = postedPayment(loan.record(3), LoanKind::Daily, PaymentEntry{110, 2012, 1000.0f, 56});
    postPayment(context.file, 3, LoanKind::Daily, PaymentEntry{110, 2012, 1000.0f, 56});
    EXPECT_EQ(loan.record(3).encode(), expected.payment.encode());
    EXPECT_EQ(loan.record(4).encode(), expected.nextState.encode());
}

TEST(PostedPayment, AFileHoldsAtMost498Payments) {
    EXPECT_TRUE(hasRoomForPayment(1));
    EXPECT_TRUE(hasRoomForPayment(498));
    EXPECT_FALSE(hasRoomForPayment(499));
    EXPECT_EQ(kMostPayments, 498);
}

// A failure at any I/O of a posting leaves either the loan as it was or the whole payment,
// never a payment without its state record. Up to the rewrite of the paid record, it is the
// loan as it was.
TEST(PostPayment, AFailureAtAnyStepLeavesTheLoanWholeBeforeOrAfter) {
    for (long step = 0;; ++step) {
        LoanFixture loan({}, 4);
        LoanState before = loan.reload();
        std::string bytesBefore = loan.bytes();
        testing::FaultyFileSystem faulty;
        LoanContext context = loan.open(&faulty);
        faulty.failAt(faulty.count() + step);
        try {
            postPayment(context.file, before.stateRecord, LoanKind::Monthly, PaymentEntry{615, 2010, 800.0f, 0});
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), FailureKind::DeviceIo);
            LoanState after = loan.reload();
            if (after.stateRecord == before.stateRecord) {
                EXPECT_TRUE(testing::sameState(after, before)) << "step " << step;
                // Records 1 to N are as they were; only the spare record N + 1 may differ.
                std::string bytesAfter = loan.bytes();
                std::size_t kept = static_cast<std::size_t>(before.stateRecord) * LoanRecord::kSize;
                EXPECT_EQ(bytesAfter.substr(0, kept), bytesBefore.substr(0, kept)) << "step " << step;
                EXPECT_EQ(bytesAfter.substr(kept + LoanRecord::kSize), bytesBefore.substr(kept + LoanRecord::kSize));
            } else {
                // Only the closing flush failed: the payment is whole.
                EXPECT_EQ(after.stateRecord, before.stateRecord + 1) << "step " << step;
                EXPECT_EQ(after.referenceMonthDay, 615);
                EXPECT_EQ(after.balance, 99498.0);  // 99600 + 498 interest + 200 escrow - 800
            }
            continue;
        }
        EXPECT_GE(step, 5) << "a posting is a read, two writes and two flushes";
        EXPECT_EQ(loan.reload().stateRecord, before.stateRecord + 1);
        break;
    }
}

}  // namespace
}  // namespace pennywardston
