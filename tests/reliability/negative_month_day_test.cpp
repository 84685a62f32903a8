// A damaged loan file holding the month-day -105. The summary and the payment screen split the
// reference date by integer division (month -1, day -5); the status screen and the printouts
// round the month down (month -2, day 95). Neither month names a month. A negative month-day is
// never taken for the last payment, so it reaches the reference date only as the origination.
#include <gtest/gtest.h>

#include "payments/loan_fixture.h"
#include "payments/loan_status_screen.h"
#include "payments/make_payment.h"
#include "reports/report_run.h"
#include "shell/loan_summary.h"
#include "support/key_script.h"

namespace pennywardston {
namespace {

using namespace testing;

constexpr std::int16_t kDamagedMonthDay = -105;

// Originated on month-day -105 of 2012, no payments: 1000.00 at 12 %, 120.00 a month with 10.00
// escrow, paid off in 10 months.
LoanTerms damagedOrigination() {
    return {.name = "CAR", .kind = LoanKind::Monthly, .originMonthDay = kDamagedMonthDay, .originYear = 2012, .balance = 1000.0,
            .rate = 12.0f, .escrow = 10.0f, .minimumPayment = 120.0f};
}

TEST(NegativeMonthDay, TheSummaryTruncatesToMonthMinusOneDayMinusFive) {
    LoanFixture loan(damagedOrigination());
    LoanContext context = loan.open();
    drawLoanSummary(loan.vc.console, loan.months, context.loan, context.state);
    // "##" has no room for a blank before -5.
    EXPECT_EQ(loan.vc.screen().trimmedRow(9), std::string(23, ' ') + "LAST PAYMENT     ???" "-5, 2012");
}

TEST(NegativeMonthDay, ThePaymentScreenTruncatesToo) {
    LoanFixture loan(damagedOrigination());
    // Month -1 is followed by January; day -5 offers the first.
    queueKeys(loan.vc.device, kEnter + kEnter + kEnter + "X");
    LoanContext context = loan.open();
    makePayment(context);
    EXPECT_EQ(loan.vc.text(20, 41, 33), "MONTH (<RET> IF JAN)          JAN");
    EXPECT_EQ(loan.vc.text(21, 41, 16), "DAY (<RET> IF 1)");
    EXPECT_EQ(loan.record(1).monthDay, 101);
    EXPECT_EQ(loan.record(1).year, 2012);
}

TEST(NegativeMonthDay, TheStatusScreenRoundsTheMonthDown) {
    // Ten months on from month -2 is August (from month -1 it would be September).
    LoanFixture payoff(damagedOrigination());
    queueKeys(payoff.vc.device, "x");
    LoanContext context = payoff.open();
    showLoanStatus(context);
    EXPECT_EQ(payoff.vc.device.screensAtKeys().at(0).trimmedRow(23), "is AUGUST, 2012");

    // A payment dated -105 in the history, followed by one in February.
    VirtualConsole vc;
    writeLoan(vc.folder, "CAR.MLY", headerRecord(1215, 2011, 120.0f),
              {paymentRecord(kDamagedMonthDay, 2012, 1000.0, 12.0f, 10.0f, 120.0f),
               paymentRecord(215, 2012, 900.0, 12.0f, 10.0f, 120.0f), stateRecord(799.0, 12.0f, 10.0f)});
    LoanFile file = LoanFile::open(vc.folder.handle(), "CAR.MLY");
    const LoanState state = LoanState::load(file);
    MonthTable months;
    const LoanEntry entry{"CAR     ", LoanKind::Monthly};
    LoanContext history{vc.console, months, entry, file, state};
    queueKeys(vc.device, "x");
    showLoanStatus(history);
    EXPECT_EQ(vc.device.screensAtKeys().at(0).text(5, 3, 13), "??? 95, 2012 ");
}

TEST(NegativeMonthDay, ThePaymentsReportRoundsTheMonthDown) {
    ReportRun run;
    writeLoan(run.vc.folder, ReportRun::kFile, headerRecord(1215, 2011, 120.0f),
              {paymentRecord(kDamagedMonthDay, 2012, 1000.0, 12.0f, 10.0f, 120.0f),
               paymentRecord(215, 2012, 900.0, 12.0f, 10.0f, 120.0f), stateRecord(799.0, 12.0f, 10.0f)});
    const std::vector<std::string> lines = linesOf(run.print(kAllPayments));
    EXPECT_EQ(lines.at(6).substr(0, 16), "  ??? 95, 2012  ");
}

}  // namespace
}  // namespace pennywardston
