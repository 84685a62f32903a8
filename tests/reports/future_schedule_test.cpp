#include "reports/future_schedule.h"

#include <gtest/gtest.h>

#include <vector>

#include "loan/loan_record.h"
#include "loan/month_table.h"
#include "support/loan_files.h"

namespace pennywardston {
namespace {

using namespace testing;

std::vector<ScheduleLine> linesOf(const ScheduleStart& start) {
    std::vector<ScheduleLine> lines;
    forEachScheduleLine(start, MonthTable(), [&](const ScheduleLine& line) { lines.push_back(line); });
    return lines;
}

struct Expected {
    int month;
    int day;
    int year;
    float payment;
    float principal;
    float interest;
    float escrow;
    double balance;
};

void expectLines(const std::vector<ScheduleLine>& lines, std::size_t first, const std::vector<Expected>& expected) {
    ASSERT_GE(lines.size(), first + expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const ScheduleLine& line = lines[first + k];
        const Expected& e = expected[k];
        SCOPED_TRACE(line.number);
        EXPECT_EQ(line.number, static_cast<int>(first + k));
        EXPECT_EQ((CalendarDate{line.month, line.day, line.year}), (CalendarDate{e.month, e.day, static_cast<std::int16_t>(e.year)}));
        EXPECT_EQ(line.payment, e.payment);
        EXPECT_EQ(line.principal, e.principal);
        EXPECT_EQ(line.interest, e.interest);
        EXPECT_EQ(line.escrow, e.escrow);
        EXPECT_EQ(line.balance, e.balance);
    }
}

// 100000.00 at 6 % with 260.00 escrow a month, 500.00 a payment from 25 December 2019. Each
// payment carries 14 / 365 x 6 / 100 of the balance before it (230.1369863... first, the single
// 230.13699340820312) and 260 x 12 / 26 = 120.00 escrow; the balance is (interest + balance) +
// (escrow - payment), 99850.136993408203 after the first.
TEST(FutureSchedule, EveryFourteenDaysWorkedByHand) {
    const ScheduleStart start{100000.0, 6.0f, 260.0f, 500.0f, 12, 25, 2019, PaymentFrequency::EveryFourteenDays};
    const std::vector<ScheduleLine> lines = linesOf(start);
    EXPECT_EQ(lines[0].balance, 100000.0);
    EXPECT_EQ((CalendarDate{lines[0].month, lines[0].day, lines[0].year}), (CalendarDate{12, 25, 2019}));
    expectLines(lines, 1,
                {
                    {1, 8, 2020, 500.0f, 149.86300659179688f, 230.13699340820312f, 120.0f, 99850.136993408203},
                    {1, 22, 2020, 500.0f, 150.20790100097656f, 229.79209899902344f, 120.0f, 99699.929092407227},
                    {2, 5, 2020, 500.0f, 150.5535888671875f, 229.4464111328125f, 120.0f, 99549.375503540039},
                    {2, 19, 2020, 500.0f, 150.90007019042969f, 229.09992980957031f, 120.0f, 99398.475433349609},
                    // 19 February and 14 days in a leap year.
                    {3, 4, 2020, 500.0f, 151.24734497070312f, 228.75265502929688f, 120.0f, 99247.228088378906},
                });
}

// The same loan twice a month from 31 January 2020: the 16th and the last day, so the periods
// are 16, 13 (to 29 February), 16, 15 and 16 days, and the escrow is half the monthly 260.00.
TEST(FutureSchedule, TwiceAMonthWorkedByHandOverALeapFebruary) {
    const ScheduleStart start{100000.0, 6.0f, 260.0f, 500.0f, 1, 31, 2020, PaymentFrequency::TwiceAMonth};
    expectLines(linesOf(start), 1,
                {
                    {2, 16, 2020, 500.0f, 106.98629760742188f, 263.01370239257812f, 130.0f, 99893.013702392578},
                    {2, 29, 2020, 500.0f, 156.52999877929688f, 213.47000122070312f, 130.0f, 99736.483703613281},
                    {3, 16, 2020, 500.0f, 107.67938232421875f, 262.32061767578125f, 130.0f, 99628.804321289062},
                    {3, 31, 2020, 500.0f, 124.33993530273438f, 245.66006469726562f, 130.0f, 99504.464385986328},
                    {4, 16, 2020, 500.0f, 108.28964233398438f, 261.71035766601562f, 130.0f, 99396.174743652344},
                });
}

// The monthly schedule's ending: once the balance after a payment is at most 5 % of the payment
// (here below 15.00, in fact -93.107...), the last payment is the payment plus that balance.
TEST(FutureSchedule, TheLastPaymentEveryFourteenDaysClearsWhatIsLeft) {
    // 52.00 escrow a month is 24.00 every 14 days.
    const ScheduleStart start{1000.0, 12.0f, 52.0f, 300.0f, 3, 1, 2021, PaymentFrequency::EveryFourteenDays};
    const std::vector<ScheduleLine> lines = linesOf(start);
    ASSERT_EQ(lines.size(), 5u);
    expectLines(lines, 3,
                {
                    {4, 12, 2021, 300.0f, 273.90133666992188f, 2.0986483097076416f, 24.0f, 182.05495691299438},
                    {4, 26, 2021, 206.89291381835938f, 182.05496215820312f, 0.83795160055160522f, 24.0f, 0.0},
                });
}

// What a payment leaves ends the schedule when it is at most 5 % of the payment, that figure
// itself included: 105.0000000745... less 100.00 leaves 5 % of 100.00 exactly (0.05 as a single,
// times 100, is 5.0000000745..., exact in a double), and the first payment is the last, at
// every frequency.
TEST(FutureSchedule, WhatIsLeftOfExactlyFivePerCentOfThePaymentIsPaidWithIt) {
    const double fivePerCent = static_cast<double>(static_cast<long double>(0.05f) * 100.0L);
    for (PaymentFrequency every :
         {PaymentFrequency::Monthly, PaymentFrequency::EveryFourteenDays, PaymentFrequency::TwiceAMonth}) {
        SCOPED_TRACE(std::string(traitsOf(every).word));
        const std::vector<ScheduleLine> lines = linesOf({100.0 + fivePerCent, 0.0f, 0.0f, 100.0f, 3, 1, 2021, every});
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].payment, 105.0f);
        EXPECT_EQ(lines[1].principal, 105.0f);
        EXPECT_EQ(lines[1].balance, 0.0);
    }
}

// A schedule is bounded the same way at every frequency: at no interest, 100000.00 takes 25000
// payments of 4.00 and is scheduled; 100000 payments of 1.00 pass the bound and are not.
TEST(FutureSchedule, EveryFrequencyEndsWithinTheSameBoundOrIsNeverStarted) {
    for (PaymentFrequency every :
         {PaymentFrequency::Monthly, PaymentFrequency::EveryFourteenDays, PaymentFrequency::TwiceAMonth}) {
        SCOPED_TRACE(std::string(traitsOf(every).word));
        const ScheduleStart ends{100000.0, 0.0f, 0.0f, 4.0f, 1, 10, 2020, every};
        EXPECT_TRUE(scheduleEnds(ends));
        const std::vector<ScheduleLine> lines = linesOf(ends);
        EXPECT_EQ(lines.back().number, 25000);
        EXPECT_EQ(lines.back().balance, 0.0);
        EXPECT_FALSE(scheduleEnds({100000.0, 0.0f, 0.0f, 1.0f, 1, 10, 2020, every}));
    }
    // 119144.91 at 7.25 %: 14 days' interest is 331.30 and the escrow 96.92, more than 400.00.
    EXPECT_FALSE(scheduleEnds({119144.91, 7.25f, 210.0f, 400.0f, 9, 15, 2019, PaymentFrequency::EveryFourteenDays}));
    EXPECT_TRUE(scheduleEnds({119144.91, 7.25f, 210.0f, 430.0f, 9, 15, 2019, PaymentFrequency::EveryFourteenDays}));
}

// Counted from the last payment at half the minimum payment unless one is chosen; the loan's
// kind makes no difference to any schedule.
TEST(FutureSchedule, TheStartTakesHalfTheMinimumPaymentUnlessOneIsChosen) {
    const LoanTerms terms{.originMonthDay = 115, .originYear = 2010, .balance = 100000.0, .rate = 6.0f, .escrow = 200.0f,
                          .minimumPayment = 800.01f};
    std::vector<LoanRecord> records = terms.recordsAfter(3);
    records.insert(records.begin(), LoanRecord{});  // index 0 unused
    for (PaymentFrequency every : {PaymentFrequency::EveryFourteenDays, PaymentFrequency::TwiceAMonth}) {
        const ScheduleStart start = scheduleStart(records, 4, terms.header(), std::nullopt, every);
        EXPECT_EQ(start.every, every);
        EXPECT_EQ(start.payment, 400.01f);
        EXPECT_EQ(start.balance, records[4].balance);
        EXPECT_EQ((CalendarDate{start.month, start.day, start.year}), (CalendarDate{4, 15, 2010}));
        EXPECT_EQ(scheduleStart(records, 4, terms.header(), 1000.0f, every).payment, 1000.0f);
    }
    const ScheduleStart monthly = scheduleStart(records, 4, terms.header());
    EXPECT_EQ(monthly.every, PaymentFrequency::Monthly);
    EXPECT_EQ(monthly.payment, 800.01f);
}

}  // namespace
}  // namespace pennywardston
