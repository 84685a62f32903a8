/*
 * Checks the future payment schedule: its amounts, its dates, its page breaks, and the loans for
 * which no schedule is printed. The tests write a loan with a single payment, choose the schedule
 * from the print menu and compare the printed lines or the message on the screen. The schedule
 * starts from the balance in the state record and from the month after the last payment, so those
 * two values steer every case here.
 */
#include "reports/schedule_report.h"

#include <gtest/gtest.h>

#include <limits>

#include "report_run.h"

namespace pennywardston {
namespace {

using namespace testing;

// A loan at 12 % with 10.00 escrow and a minimum payment of 120.00, last paid on `monthDay`.
void writeScheduleLoan(ReportRun& run, double balance, std::int16_t monthDay = 305, std::int16_t year = 2012,
                       float rate = 12.0f, float escrow = 10.0f, float minimumPayment = 120.0f) {
    // The one payment record supplies the date the schedule counts from; its balance is 100.00
    // higher so that the state record follows from it.
    writeLoan(run.vc.folder, ReportRun::kFile, headerRecord(1215, 2011, minimumPayment),
              {paymentRecord(monthDay, year, balance + 100.0, rate, escrow, minimumPayment),
               stateRecord(balance, rate, escrow)});
}

// The first payment splits into 3.00 interest, 10.00 escrow and 107.00 principal. The last is only
// what is still needed: 84.93 + 0.85 + 10.00 = 95.78 instead of 120.00.
TEST(ScheduleReport, PaysOffWithASmallerLastPaymentAndBalanceZero) {
    ReportRun run;
    writeScheduleLoan(run, 300.0);
    // 300.00 -> 193.00 -> 84.93; the third payment clears the 84.93 and its 0.85 interest.
    const std::string expected =
        heading(kScheduleColumns) +
        crlf("       OPENING BALANCE" + blanks(44) + "   300.00") +
        crlf("    1  APR 5, 2012      120.00     107.00     3.00    10.00          193.00") +
        crlf("    2  MAY 5, 2012      120.00     108.07     1.93    10.00           84.93") +
        crlf("    3  JUN 5, 2012       95.78      84.93     0.85    10.00            0.00") + kEject;
    EXPECT_EQ(run.print(kSchedule), expected);
    std::vector<std::string> lines = linesOf(expected);
    EXPECT_EQ(lines[5].size(), 75u);
    EXPECT_EQ(lines[6].size(), 75u);
    for (std::size_t end : {5u, 30u, 41u, 50u, 59u, 75u}) EXPECT_NE(lines[6][end - 1], ' ') << end;
}

TEST(ScheduleReport, PaymentDayIsLoweredInShorterMonthsOnly) {
    struct Case {
        std::int16_t monthDay;
        std::int16_t year;
        std::vector<std::string> dates;  // columns 8 to 21 of the first payment lines
    };
    // The day is taken from the last payment made, not from the line before: after FEB 28 the
    // schedule returns to MAR 31. The year 2012 brings the leap day, and the December case crosses
    // into a new year.
    const std::vector<Case> cases = {
        {131, 2011, {"FEB 28, 2011  ", "MAR 31, 2011  ", "APR 30, 2011  "}},
        {131, 2012, {"FEB 29, 2012  ", "MAR 31, 2012  ", "APR 30, 2012  "}},
        {1231, 2011, {"JAN 31, 2012  ", "FEB 29, 2012  ", "MAR 31, 2012  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monthDay);
        ReportRun run;
        writeScheduleLoan(run, 1000.0, c.monthDay, c.year);
        std::vector<std::string> lines = linesOf(run.print(kSchedule));
        for (std::size_t i = 0; i < c.dates.size(); ++i) EXPECT_EQ(lines.at(6 + i).substr(7, 14), c.dates[i]);
    }
}

TEST(ScheduleReport, PagesHoldFiftyLinesAndTheNextHeadingFollowsTheFormFeed) {
    // No interest and no escrow: 100.00 a month pays 4900.00 in 49 payments and 5000.00 in 50.
    ReportRun full;
    writeScheduleLoan(full, 4900.0, 105, 1990, 0.0f, 0.0f, 100.0f);
    std::string onePage = full.print(kSchedule);
    std::vector<std::string> lines = linesOf(onePage);
    // The opening balance and 49 payments fill the 50 lines of the page exactly.
    ASSERT_EQ(lines.size(), 5u + 50u + 1u);
    EXPECT_EQ(lines[54], "   49  FEB 5, 1994      100.00     100.00     0.00     0.00            0.00");
    // The form feed that ends a full page, then the empty line that ends the report.
    EXPECT_EQ(lines[55], "\f");
    // The search starts at 10 to pass over the first heading, which begins at 0; a second one
    // would mean an empty page was started.
    EXPECT_EQ(onePage.find(blanks(39) + "CAR", 10), std::string::npos);

    ReportRun twoPages;
    writeScheduleLoan(twoPages, 5000.0, 105, 1990, 0.0f, 0.0f, 100.0f);
    lines = linesOf(twoPages.print(kSchedule));
    // A full first page of 55 lines, the second heading, payment 50 and the closing form feed. No
    // line end follows the form feed between pages, so it shares a line with the heading.
    ASSERT_EQ(lines.size(), 55u + 5u + 1u + 1u);
    EXPECT_EQ(lines[55], "\f" + blanks(39) + "CAR     ");
    EXPECT_EQ(lines[58], kScheduleColumns);
    EXPECT_EQ(lines[60], "   50  MAR 5, 1994      100.00     100.00     0.00     0.00            0.00");
    EXPECT_EQ(lines[61], "\f");
}

TEST(ScheduleReport, NothingOwedGivesTheHeadingAndOpeningBalanceOnly) {
    struct Case {
        double balance;
        std::string openingBalance;
    };
    // A balance that is not a number counts as nothing owed: it is printed as %NAN, and no payment
    // line follows.
    const std::vector<Case> cases = {
        {0.0, "     0.00"}, {-3.5, "    -3.50"}, {std::numeric_limits<double>::quiet_NaN(), "%NAN"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openingBalance);
        ReportRun run;
        writeScheduleLoan(run, c.balance);
        EXPECT_EQ(run.print(kSchedule),
                  heading(kScheduleColumns) + crlf("       OPENING BALANCE" + blanks(44) + c.openingBalance) + kEject);
    }
}

TEST(ScheduleReport, AMinimumPaymentThatNeverPaysOffIsRefused) {
    struct Case {
        double balance;
        float rate;
        float escrow;
        float minimumPayment;
    };
    // At 6 % a balance of 100000.00 costs 500.00 a month; with 200.00 escrow a payment of 700.00
    // leaves nothing for principal, and 650.00 is 50.00 short. An infinite balance cannot be paid
    // down by any amount.
    const std::vector<Case> cases = {
        {100000.0, 6.0f, 200.0f, 700.0f},   // exactly the interest plus escrow
        {100000.0, 6.0f, 200.0f, 650.0f},   // below it
        {1000000.0, 0.01f, 0.0f, 8.34f},    // pays off, but only after tens of thousands of months
        {std::numeric_limits<double>::infinity(), 6.0f, 0.0f, 800.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minimumPayment);
        ReportRun run;
        writeScheduleLoan(run, c.balance, 515, 2012, c.rate, c.escrow, c.minimumPayment);
        // Not even the heading was printed, so the refusal has to be decided before the first line
        // goes to the printer.
        EXPECT_EQ(run.print(kSchedule), "");
        const std::string message = "MINIMUM PAYMENT TOO LOW FOR A SCHEDULE";
        EXPECT_EQ(run.vc.text(20, 41, static_cast<int>(message.size())), message);
        EXPECT_EQ(run.vc.colour(20, 41), 31);
        // The message is 38 characters long, so column 78 is its last one: the colour covers it
        // from end to end.
        EXPECT_EQ(run.vc.colour(20, 78), 31);
        // Shown for three seconds of the (virtual) clock.
        EXPECT_NEAR(run.vc.device.secondsElapsed(), 3.0, 0.1);
        // The message's colour must not stay behind for whatever is drawn next.
        EXPECT_EQ(run.vc.console.colour(), 7);
    }
}

}  // namespace
}  // namespace pennywardston
