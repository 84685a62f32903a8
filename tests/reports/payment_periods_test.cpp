#include "reports/payment_periods.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "payments/make_payment.h"

namespace pennywardston {
namespace {

std::string iso(const CalendarDate& date) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// The dates after `from`, `count` of them, of a schedule counted from `from`.
std::vector<std::string> datesAfter(PaymentFrequency every, CalendarDate from, int count) {
    std::vector<std::string> dates;
    const int countedFromDay = from.day;
    for (int k = 0; k < count; ++k) {
        from = nextPaymentDate(every, from, countedFromDay);
        dates.push_back(iso(from));
    }
    return dates;
}

TEST(PaymentPeriods, EveryFourteenDaysStepsAcrossMonthAndYearEndsAndFebruary) {
    struct Case {
        CalendarDate from;
        std::vector<std::string> dates;
    };
    const std::vector<Case> cases = {
        // A common February: the 22nd and 14 days are 8 March.
        {{1, 25, 2019}, {"2019-02-08", "2019-02-22", "2019-03-08", "2019-03-22", "2019-04-05"}},
        // A leap year's: 29 February is a payment day, and 7 March follows 22 February.
        {{2, 15, 2020}, {"2020-02-29", "2020-03-14", "2020-03-28"}},
        {{2, 8, 2020}, {"2020-02-22", "2020-03-07"}},
        // The year's end.
        {{12, 25, 2019}, {"2020-01-08", "2020-01-22", "2020-02-05", "2020-02-19", "2020-03-04"}},
        {{12, 31, 2023}, {"2024-01-14", "2024-01-28", "2024-02-11", "2024-02-25", "2024-03-10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(iso(c.from));
        EXPECT_EQ(datesAfter(PaymentFrequency::EveryFourteenDays, c.from, static_cast<int>(c.dates.size())), c.dates);
    }
}

TEST(PaymentPeriods, TwiceAMonthFallsOnTheDayAndFifteenFromItLoweredInShortMonths) {
    struct Case {
        CalendarDate from;
        std::vector<std::string> dates;
    };
    const std::vector<Case> cases = {
        // The 15th and the 30th, the 28th in a common February and the 29th in a leap one.
        {{1, 15, 2019}, {"2019-01-30", "2019-02-15", "2019-02-28", "2019-03-15", "2019-03-30"}},
        {{1, 15, 2020}, {"2020-01-30", "2020-02-15", "2020-02-29", "2020-03-15"}},
        // Counted from the 31st: the 16th and the 31st, the month's last day where it is shorter.
        {{1, 31, 2019}, {"2019-02-16", "2019-02-28", "2019-03-16", "2019-03-31", "2019-04-16", "2019-04-30",
                         "2019-05-16", "2019-05-31"}},
        // Counted from a day after the 15th: that day and the day 15 before it, over the year's end.
        {{12, 20, 2019}, {"2020-01-05", "2020-01-20", "2020-02-05", "2020-02-20"}},
        {{11, 30, 2023}, {"2023-12-15", "2023-12-30", "2024-01-15", "2024-01-30", "2024-02-15", "2024-02-29",
                          "2024-03-15"}},
        // The 1st and the 16th.
        {{2, 1, 2019}, {"2019-02-16", "2019-03-01", "2019-03-16"}},
        {{2, 16, 2019}, {"2019-03-01", "2019-03-16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(iso(c.from));
        EXPECT_EQ(datesAfter(PaymentFrequency::TwiceAMonth, c.from, static_cast<int>(c.dates.size())), c.dates);
    }
}

// Whatever day the schedule is counted from, over common and leap years: two real dates in every
// month, each after the one before, none skipped or repeated.
TEST(PaymentPeriods, TwiceAMonthHoldsTwoPaymentsInEveryMonthFromAnyDay) {
    for (int day = 1; day <= 31; ++day) {
        SCOPED_TRACE(day);
        CalendarDate date{1, day, 2019};
        int previous = dayNumber(date);
        std::vector<int> inMonth(12 * 3, 0);  // January 2019 to December 2021
        while (date.year < 2022) {
            date = nextPaymentDate(PaymentFrequency::TwiceAMonth, date, day);
            ASSERT_TRUE(isRealDate(date.year, date.month, date.day)) << iso(date);
            const int number = dayNumber(date);
            EXPECT_GE(number - previous, 12) << iso(date);
            EXPECT_LE(number - previous, 16) << iso(date);
            previous = number;
            if (date.year < 2022) ++inMonth.at(static_cast<std::size_t>((date.year - 2019) * 12 + date.month - 1));
        }
        // January 2019 holds the date counted from and, from a day up to the 15th, the one after it.
        EXPECT_EQ(inMonth[0], day <= 15 ? 1 : 0);
        for (std::size_t month = 1; month < inMonth.size(); ++month) EXPECT_EQ(inMonth[month], 2) << month;
    }
}

TEST(PaymentPeriods, EachPeriodsEscrowIsTwelveOfTheMonthlyOverTheYearsPeriods) {
    // 210.00 x 12 / 26 = 96.923076..., the single nearest it; twice a month half of it.
    EXPECT_EQ(periodEscrow(210.0f, PaymentFrequency::EveryFourteenDays), 96.923080444335938f);
    EXPECT_EQ(periodEscrow(210.0f, PaymentFrequency::TwiceAMonth), 105.0f);
    EXPECT_EQ(periodEscrow(260.0f, PaymentFrequency::EveryFourteenDays), 120.0f);
    EXPECT_EQ(periodEscrow(0.0f, PaymentFrequency::EveryFourteenDays), 0.0f);
    // A month's escrow 12.34: 12 x 12.34 / 26 in extended precision, rounded once.
    EXPECT_EQ(periodEscrow(12.34f, PaymentFrequency::EveryFourteenDays),
              static_cast<float>(static_cast<long double>(12.34f) * 12.0L / 26.0L));
}

// Half the minimum payment in the cents it is shown in, an odd cent's half rounded up; the single
// is the PAY EXTRA field's for that figure typed.
TEST(PaymentPeriods, HalfTheMinimumPaymentIsInWholeCentsRoundedUp) {
    struct Case {
        float minimum;
        const char* half;
    };
    const std::vector<Case> cases = {
        {1050.0f, "525.00"},   {1050.01f, "525.01"}, {1050.03f, "525.02"}, {999.99f, "500.00"},
        {1234.57f, "617.29"},  {0.01f, "0.01"},      {0.02f, "0.01"},      {99999.99f, "50000.00"},
        // 100.005 as a single is 100.00499725..., shown 100.00: its half is 50.00, not 50.01.
        {100.005f, "50.00"},   {100.015f, "50.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.half);
        EXPECT_EQ(halfMinimumPayment(c.minimum), typedPaymentAmount(c.half).value());
    }
    EXPECT_EQ(halfMinimumPayment(1050.01f), 525.010009765625f);
}

}  // namespace
}  // namespace pennywardston
