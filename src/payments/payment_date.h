// The calendar of a payment: the default month and day offered, the year a chosen month falls
// in, the length of the chosen month, and the day count a daily loan accrues over.
//
// A payment always lies in the twelve calendar months that begin with the reference month (the
// month of the last payment, or of origination). The month lengths are the MonthTable's
// (February 28), with the calendar's leap day (base/calendar.h). Pure functions.
#pragma once

#include <cstdint>

#include "base/calendar.h"
#include "loan/month_table.h"

namespace pennywardston {

// The month after the reference month; January after December. A month outside 1 to 12 (a
// damaged file) also gives January, so the month field is never offered a month it cannot name.
int defaultPaymentMonth(int referenceMonth);

// The reference year, or the next one when the chosen month comes before the reference month.
int paymentYear(int referenceMonth, int referenceYear, int month);

// Days in `month` of `year`: 29 for February in a leap year, else the table's length.
int paymentMonthLength(const MonthTable& months, int month, int year);

// The reference day when the chosen month has that many days, else the month's last day
// (29 February in a leap year). Never below 1.
int defaultPaymentDay(const MonthTable& months, int referenceDay, int month, int year);

// True when the month and day fields can give `date` after `reference`: its year is the one its
// month falls in (paymentYear) and its day one the day field takes in that month. So the date
// lies in the twelve calendar months that begin with the reference month; in the reference
// month itself any day is taken, one before the reference day included.
bool paymentDateCanBeTyped(const MonthTable& months, const CalendarDate& reference, const CalendarDate& date);

// Days from the reference date to the payment date, which must lie in the twelve months that
// begin with the reference month. Zero or negative when the payment falls on or before the
// reference day of the same month.
std::int16_t dayCount(const MonthTable& months, const CalendarDate& reference, const CalendarDate& payment);

}  // namespace pennywardston
