#include "payments/payment_date.h"

#include <gtest/gtest.h>

namespace pennywardston {
namespace {

struct DayCountCase {
    CalendarDate reference;
    CalendarDate payment;
    int days;
};

void PrintTo(const DayCountCase& c, std::ostream* out) {
    *out << c.reference.month << "/" << c.reference.day << "/" << c.reference.year << " to " << c.payment.month << "/"
         << c.payment.day << "/" << c.payment.year;
}

class DayCount : public ::testing::TestWithParam<DayCountCase> {};

TEST_P(DayCount, CountsTheDaysFromTheReferenceDateWithTheLeapDays) {
    MonthTable months;
    EXPECT_EQ(dayCount(months, GetParam().reference, GetParam().payment), GetParam().days);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DayCount,
    ::testing::Values(
        DayCountCase{{11, 15, 2011}, {1, 10, 2012}, 56},   // into a leap year, before its February
        DayCountCase{{1, 20, 2012}, {3, 5, 2012}, 45},     // across 29 February in the same year
        DayCountCase{{12, 10, 2011}, {3, 10, 2012}, 91},   // into a leap year, past its February
        DayCountCase{{6, 20, 2012}, {6, 15, 2012}, -5},    // an earlier day of the same month
        DayCountCase{{6, 20, 2012}, {6, 20, 2012}, 0},
        DayCountCase{{2, 10, 2012}, {1, 10, 2013}, 335},   // out of a leap year from before its leap day
        DayCountCase{{3, 10, 2012}, {1, 10, 2013}, 306},   // out of a leap year after its leap day
        DayCountCase{{3, 5, 2013}, {4, 5, 2013}, 31},      // a common year
        DayCountCase{{2, 29, 2012}, {3, 29, 2012}, 29}));  // from the leap day itself

TEST(PaymentDate, DefaultMonthIsTheNextOneAndYearFollowsTheChosenMonth) {
    EXPECT_EQ(defaultPaymentMonth(5), 6);
    EXPECT_EQ(defaultPaymentMonth(12), 1);
    EXPECT_EQ(defaultPaymentMonth(0), 1);   // damaged reference month
    EXPECT_EQ(defaultPaymentMonth(13), 1);
    EXPECT_EQ(paymentYear(12, 2010, 1), 2011);
    EXPECT_EQ(paymentYear(6, 2012, 6), 2012);
    EXPECT_EQ(paymentYear(6, 2012, 5), 2013);
    EXPECT_EQ(paymentYear(6, 2012, 7), 2012);
}

TEST(PaymentDate, DefaultDayIsTheReferenceDayOrTheChosenMonthsLastDay) {
    MonthTable months;
    EXPECT_EQ(defaultPaymentDay(months, 15, 1, 2011), 15);
    EXPECT_EQ(defaultPaymentDay(months, 31, 2, 2012), 29);
    EXPECT_EQ(defaultPaymentDay(months, 31, 2, 2013), 28);
    EXPECT_EQ(defaultPaymentDay(months, 29, 2, 2013), 28);
    EXPECT_EQ(defaultPaymentDay(months, 31, 4, 2013), 30);
    EXPECT_EQ(paymentMonthLength(months, 2, 2012), 29);
    EXPECT_EQ(paymentMonthLength(months, 2, 2013), 28);
    EXPECT_EQ(paymentMonthLength(months, 4, 2012), 30);
}

// What the month and the day fields can give after a reference date: a date of the twelve
// calendar months from the reference month on, any day of that month included.
TEST(PaymentDate, TheFieldsGiveDatesOfTheTwelveMonthsFromTheReferenceMonth) {
    MonthTable months;
    const CalendarDate reference{3, 15, 2019};
    struct Case {
        CalendarDate date;
        bool typed;
    };
    const Case cases[] = {
        {{3, 15, 2019}, true},  {{3, 16, 2019}, true},  {{3, 1, 2019}, true},   // the reference month, any day
        {{4, 15, 2019}, true},  {{12, 31, 2019}, true}, {{1, 1, 2020}, true},
        {{2, 29, 2020}, true},  {{2, 28, 2020}, true},  // the last month of the twelve
        {{3, 1, 2020}, false},  {{3, 15, 2020}, false}, // March falls in 2019
        {{2, 15, 2019}, false}, {{4, 15, 2020}, false}, {{4, 15, 2018}, false},
        {{4, 31, 2019}, false}, {{2, 29, 2019}, false}, {{13, 1, 2019}, false},
        {{4, 0, 2019}, false},  {{0, 10, 2019}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paymentDateCanBeTyped(months, reference, c.date), c.typed)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
    // From a December: the next eleven months are those of the next year.
    EXPECT_TRUE(paymentDateCanBeTyped(months, {12, 31, 2019}, {11, 30, 2020}));
    EXPECT_FALSE(paymentDateCanBeTyped(months, {12, 31, 2019}, {12, 1, 2020}));
    EXPECT_FALSE(paymentDateCanBeTyped(months, {1, 31, 2019}, {1, 1, 2020}));
}

}  // namespace
}  // namespace pennywardston
