#include "payments/payment_date.h"

namespace pennywardston {

namespace {

// 29 February as a month-day: reference dates before it see the leap day of their own year.
constexpr std::int16_t kLeapDayMonthDay = composeMonthDay(kFebruary, 29);

// The year before `year` was a leap year. Only years from 1 on follow one: that is how the
// remainder of a division by 4 reads for the years a damaged file may hold below 1.
bool followsLeapYear(int year) { return year >= 1 && isLeapYear(year - 1); }

// Days in the months from `first` to `last`, table lengths.
int daysInMonths(const MonthTable& months, int first, int last) {
    int days = 0;
    for (int month = first; month <= last; ++month) days += months.days(month);
    return days;
}

}  // namespace

int defaultPaymentMonth(int referenceMonth) {
    return referenceMonth >= 1 && referenceMonth < kDecember ? referenceMonth + 1 : 1;
}

int paymentYear(int referenceMonth, int referenceYear, int month) {
    return referenceMonth > month ? referenceYear + 1 : referenceYear;
}

int paymentMonthLength(const MonthTable& months, int month, int year) {
    return monthLengthIn(year, month, months.days(month));
}

int defaultPaymentDay(const MonthTable& months, int referenceDay, int month, int year) {
    if (referenceDay < 1) return 1;
    if (months.days(month) >= referenceDay) return referenceDay;
    return paymentMonthLength(months, month, year);
}

bool paymentDateCanBeTyped(const MonthTable& months, const CalendarDate& reference, const CalendarDate& date) {
    if (date.month < 1 || date.month > kDecember) return false;
    if (date.year != paymentYear(reference.month, reference.year, date.month)) return false;
    return date.day >= 1 && date.day <= paymentMonthLength(months, date.month, date.year);
}

std::int16_t dayCount(const MonthTable& months, const CalendarDate& reference, const CalendarDate& payment) {
    const int rm = reference.month;
    const int m = payment.month;
    int days;
    if (payment.year > reference.year) {
        days = (months.days(rm) - reference.day) + daysInMonths(months, rm + 1, kDecember) +
               daysInMonths(months, 1, m - 1) + payment.day;
        if (isLeapYear(payment.year) && m > kFebruary) ++days;
        if (followsLeapYear(payment.year) && composeMonthDay(rm, reference.day) < kLeapDayMonthDay) ++days;
    } else if (m == rm) {
        days = payment.day - reference.day;
    } else {
        days = (months.days(rm) - reference.day) + daysInMonths(months, rm + 1, m - 1) + payment.day;
        if (isLeapYear(payment.year) && rm <= kFebruary && m > kFebruary) ++days;
    }
    return static_cast<std::int16_t>(days);
}

}  // namespace pennywardston
