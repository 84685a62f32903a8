#include "payments/make_payment.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "payments/loan_fixture.h"
#include "support/key_script.h"

namespace pennywardston {
namespace {

using testing::LoanFixture;
using testing::LoanTerms;
using namespace testing::keys;

// 100000 at 6 %, escrow 150, a minimum payment of 1000.
LoanTerms monthlyLoan(std::int16_t originMonthDay, std::int16_t originYear) {
    return {.originMonthDay = originMonthDay, .originYear = originYear, .escrow = 150.0f, .minimumPayment = 1000.0f};
}

// Runs the payment screen on `loan` with the keys already scripted.
void pay(LoanFixture& loan) {
    LoanContext context = loan.open();
    makePayment(context);
}

TEST(MakePayment, MinimumPaymentOnDefaultsRecordsOneMonthsInterest) {
    LoanFixture loan(monthlyLoan(1215, 2010));
    queueKeys(loan.vc.device, kEnter + kEnter + kEnter + "X");
    pay(loan);

    EXPECT_EQ(loan.vc.text(20, 41, 33), "MONTH (<RET> IF JAN)          JAN");
    EXPECT_EQ(loan.vc.text(21, 41, 17), "DAY (<RET> IF 15)");
    EXPECT_EQ(loan.vc.text(21, 71, 4), " 15 ");
    EXPECT_EQ(loan.vc.colour(21, 72), 7);
    // The key pressed during the one-second pause ends it and is left for the loan menu.
    EXPECT_EQ(loan.vc.device.keysLeft(), 1u);

    // JAN after DEC falls in the next year; the payment is the minimum, escrow included.
    EXPECT_EQ(loan.record(1).encode(), testing::paymentRecord(115, 2011, 100000.0, 6.0f, 150.0f, 1000.0f).encode());
    // 500 interest, 150 escrow, 350 principal.
    EXPECT_EQ(loan.record(2).encode(), testing::stateRecord(99650.0, 6.0f, 150.0f).encode());

    LoanState after = loan.reload();
    EXPECT_EQ(after.payments(), 1);
    EXPECT_EQ(after.balance, 99650.0);
    EXPECT_EQ(after.referenceMonthDay, 115);
    EXPECT_EQ(after.referenceYear, 2011);
}

TEST(MakePayment, KindMenuOffersTheMinimumFirst) {
    LoanFixture loan(monthlyLoan(1215, 2010));
    queueKeys(loan.vc.device, kDown + kEsc);
    pay(loan);
    const Screen& first = loan.vc.device.screensAtKeys()[0];
    EXPECT_EQ(first.text(15, 41, 15), "MINIMUM PAYMENT");
    EXPECT_EQ(first.colour(15, 41), 14);
    EXPECT_EQ(first.text(16, 41, 9), "PAY EXTRA");
    EXPECT_EQ(first.colour(16, 41), 7);
    const Screen& second = loan.vc.device.screensAtKeys()[1];
    EXPECT_EQ(second.colour(15, 41), 7);
    EXPECT_EQ(second.colour(16, 41), 14);
}

TEST(MakePayment, MonthNeedsThreeLettersAndTheYearFollowsIt) {
    // Reference May 2012: JA names no month, so its Enter is ignored; JAN then falls in 2013.
    LoanFixture loan(monthlyLoan(515, 2012));
    queueKeys(loan.vc.device, kEnter + "JA" + kEnter + "N" + kEnter + kEnter);
    pay(loan);
    EXPECT_EQ(loan.vc.text(20, 41, 20), "MONTH (<RET> IF JUN)");
    EXPECT_EQ(loan.record(1).monthDay, 115);
    EXPECT_EQ(loan.record(1).year, 2013);
}

TEST(MakePayment, FebruaryAfterThe31stOffersItsLastDay) {
    struct Case {
        std::int16_t year;
        const char* prompt;
        std::string dayKeys;  // typed before the final Enter
        std::int16_t monthDay;
    };
    const Case cases[] = {
        {2012, "DAY (<RET> IF 29)", "", 229},
        {2013, "DAY (<RET> IF 28)", "", 228},
        {2012, "DAY (<RET> IF 29)", "30\r\b\b29", 229},  // 30 refused in a leap February
        {2013, "DAY (<RET> IF 28)", "29\r\b\b28", 228},
    };
    for (const Case& c : cases) {
        LoanFixture loan(monthlyLoan(131, c.year));
        queueKeys(loan.vc.device, kEnter + "FEB" + kEnter + c.dayKeys + kEnter);
        pay(loan);
        EXPECT_EQ(loan.vc.text(21, 41, 17), c.prompt) << c.year << " " << c.dayKeys;
        EXPECT_EQ(loan.record(1).monthDay, c.monthDay) << c.year << " " << c.dayKeys;
        EXPECT_EQ(loan.record(1).year, c.year);
    }
}

TEST(MakePayment, ExtraPaymentTakesTheTypedAmount) {
    LoanFixture loan(monthlyLoan(1215, 2010));
    queueKeys(loan.vc.device, kDown + kEnter + "1234.5" + kEnter + kEnter + kEnter);
    pay(loan);
    EXPECT_EQ(loan.vc.text(19, 41, 36), "PAYMENT (<ESC> TO ABORT)   $1,234.50");
    EXPECT_EQ(loan.vc.colour(19, 68), 7);
    EXPECT_EQ(loan.record(1).amount, 1234.5f);
    EXPECT_EQ(loan.record(2).balance, 99415.5);  // 100000 + 500 + 150 - 1234.5
}

TEST(MakePayment, ExtraPaymentOfExactlyTheMinimumIsTaken) {
    LoanFixture loan(monthlyLoan(1215, 2010));
    // Were the amount refused, the Enters would fall on the open field and Esc would abandon it.
    queueKeys(loan.vc.device, kDown + kEnter + "1000" + kEnter + kEnter + kEnter + kEsc);
    pay(loan);
    EXPECT_EQ(loan.vc.text(19, 41, 36), "PAYMENT (<ESC> TO ABORT)   $1,000.00");
    EXPECT_EQ(loan.record(1).encode(), testing::paymentRecord(115, 2011, 100000.0, 6.0f, 150.0f, 1000.0f).encode());
    EXPECT_EQ(loan.record(2).encode(), testing::stateRecord(99650.0, 6.0f, 150.0f).encode());
    // The Esc ended the one-second pause and is left for the loan menu.
    EXPECT_EQ(loan.vc.device.keysLeft(), 1u);
}

TEST(MakePayment, DailyLoanAccruesOverTheDaysSinceTheLastPayment) {
    LoanFixture loan({.kind = LoanKind::Daily, .originMonthDay = 1115, .originYear = 2011, .balance = 85000.0, .rate = 7.5f,
                      .escrow = 150.0f, .minimumPayment = 1000.0f});
    queueKeys(loan.vc.device, kEnter + kEnter + "10" + kEnter);
    pay(loan);
    EXPECT_EQ(loan.record(1).monthDay, 1210);
    EXPECT_EQ(loan.record(1).year, 2011);
    // 25 days: interest 436.64382934570312, then escrow 150 less the 1000 paid.
    EXPECT_EQ(loan.record(2).balance, 84586.643829345703);
}

// Esc anywhere, and an extra payment below the minimum, leave the file as it was.
TEST(MakePayment, AbandonedPaymentWritesNothing) {
    struct Case {
        const char* what;
        std::string keys;
    };
    const Case cases[] = {
        {"kind menu", kEsc},
        {"extra amount", kDown + kEnter + kEsc},
        {"below the minimum", kDown + kEnter + "999.99" + kEnter + kEsc},
        {"zero extra", kDown + kEnter + kEnter + kEsc},
        {"month", kEnter + "J" + kEsc},
        {"day", kEnter + kEnter + "3" + kEsc},
    };
    for (const Case& c : cases) {
        LoanFixture loan(monthlyLoan(1215, 2010), 2);
        std::string before = loan.bytes();
        queueKeys(loan.vc.device, c.keys);
        pay(loan);
        EXPECT_EQ(loan.bytes(), before) << c.what;
        EXPECT_EQ(loan.vc.device.keysLeft(), 0u) << c.what;
    }
}

TEST(MakePayment, BelowTheMinimumStaysOpenShowingTheAmount) {
    LoanFixture loan(monthlyLoan(1215, 2010));
    queueKeys(loan.vc.device, kDown + kEnter + "999" + kEnter + kEsc);
    pay(loan);
    EXPECT_EQ(loan.vc.text(19, 66, 11), "    $999   ");
}

TEST(MakePayment, AFullLoanFileTakesNoPayment) {
    LoanFixture loan(monthlyLoan(1215, 2010), 498);
    std::string before = loan.bytes();
    queueKeys(loan.vc.device, kEnter);
    pay(loan);
    EXPECT_EQ(loan.vc.text(16, 41, 22), "THIS LOAN FILE IS FULL");
    EXPECT_EQ(loan.vc.colour(16, 41), 31);
    EXPECT_EQ(loan.vc.console.colour(), 7);
    EXPECT_NEAR(loan.vc.device.secondsElapsed(), 3.0, 0.06);
    EXPECT_EQ(loan.vc.device.keysLeft(), 1u);  // the message is not ended by a key
    EXPECT_EQ(loan.bytes(), before);
}

TEST(MakePayment, TheLastRoomIsUsedWithoutTouchingTheHeader) {
    LoanFixture loan(monthlyLoan(1215, 2010), 497);
    LoanRecord header = loan.record(kHeaderRecord);
    queueKeys(loan.vc.device, kEnter + kEnter + kEnter);
    pay(loan);
    EXPECT_EQ(loan.reload().stateRecord, 499);
    EXPECT_EQ(loan.record(kHeaderRecord).encode(), header.encode());
}

// A damaged file's reference date of 15 December 32767: a payment in January would fall in 32768,
// past what the file's 16-bit year holds; written, it would wrap to -32768.
TEST(MakePayment, AYearPastTheLastAFileHoldsIsAFailureNamingTheFileWithNothingWritten) {
    LoanFixture loan(monthlyLoan(1215, 32767));
    const std::string before = loan.bytes();
    // Minimum payment, the default month JAN; an Enter left for the day that is never asked.
    queueKeys(loan.vc.device, kEnter + kEnter + kEnter);
    LoanContext context = loan.open();
    try {
        makePayment(context);
        ADD_FAILURE() << "the payment went through";
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "HOUSE.MLY: the payment would fall in year 32768, past the last year a loan file holds (32767)");
        EXPECT_NE(failure.kind(), FailureKind::PrinterNotReady);
        EXPECT_NE(failure.kind(), FailureKind::PrinterFault);
    }
    EXPECT_EQ(loan.bytes(), before);
    EXPECT_EQ(loan.vc.text(21, 41, 3), "   ");
    EXPECT_EQ(loan.vc.device.keysLeft(), 1u);
}

TEST(MakePayment, ThePaymentInTheLastYearAFileHoldsIsWritten) {
    LoanFixture loan(monthlyLoan(1215, 32767));
    // DEC after a December reference date stays in 32767.
    queueKeys(loan.vc.device, kEnter + "DEC" + kEnter + kEnter);
    pay(loan);
    EXPECT_EQ(loan.record(1).monthDay, 1215);
    EXPECT_EQ(loan.record(1).year, 32767);
    EXPECT_EQ(loan.reload().payments(), 1);
}

}  // namespace
}  // namespace pennywardston
