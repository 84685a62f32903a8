#include "reports/payment_periods.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "loan/loan_arithmetic.h"
#include "ui/amount_entry.h"

namespace pennywardston {

namespace {

constexpr int kDaysApart = 15;  // the two days of a month twice a month
constexpr int kFourteenDays = 14;

int lengthOf(int year, int month) { return monthLengthIn(year, month, kCommonYearMonthDays[month]); }

CalendarDate firstOfNextMonth(const CalendarDate& date, int day) {
    CalendarDate next = date;
    if (++next.month > kDecember) {
        next.month = 1;
        ++next.year;
    }
    next.day = day;
    return next;
}

}  // namespace

int firstDayOfTheMonth(int day) { return day <= kDaysApart ? day : day - kDaysApart; }

CalendarDate nextPaymentDate(PaymentFrequency every, const CalendarDate& date, int countedFromDay) {
    if (every != PaymentFrequency::TwiceAMonth) return daysAfter(date, kFourteenDays);
    const int first = firstDayOfTheMonth(countedFromDay);
    const int length = lengthOf(date.year, date.month);
    const int second = first + kDaysApart > length ? length : first + kDaysApart;
    CalendarDate next = date;
    if (date.day < first) {
        next.day = first;
    } else if (date.day < second) {
        next.day = second;
    } else {
        next = firstOfNextMonth(date, first);
    }
    return next;
}

float periodEscrow(float monthlyEscrow, PaymentFrequency every) {
    return static_cast<float>(static_cast<Extended>(monthlyEscrow) * static_cast<Extended>(kMonthsPerYear) /
                              static_cast<Extended>(traitsOf(every).periodsInAYear));
}

float halfMinimumPayment(float minimumPayment) {
    // Cents as shown: a single times 100 is exact in extended precision, so this rounds the
    // minimum's own value, half a cent away from zero, as PictureFormat does.
    const Extended cents = floorl(static_cast<Extended>(minimumPayment) * 100.0L + 0.5L);
    // Past what whole cents of a single mean (a damaged file's figure), plain half of it.
    if (!(cents > 0.0L && cents < 1e15L)) return static_cast<float>(static_cast<Extended>(minimumPayment) / 2.0L);
    const long long half = (static_cast<long long>(cents) + 1) / 2;
    char typed[32];
    std::snprintf(typed, sizeof typed, "%lld.%02lld", half / 100, half % 100);
    // PAY EXTRA's arithmetic: a single, two decimals; no cap, so that any minimum's half is typed.
    AmountFieldUse field;
    field.cap = std::numeric_limits<double>::infinity();
    const std::optional<double> value = typedValue(typed, field);
    return static_cast<float>(value.value_or(0.0));
}

}  // namespace pennywardston
