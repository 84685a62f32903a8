// The periods of a schedule whose payments come every 14 days or twice a month: the date of each
// payment, its share of the monthly escrow, and the payment made when the user chooses none.
//
// Every 14 days: each payment 14 days after the one before, from the date the schedule counts
// from (the last payment, the origination when there is none), across month and year ends and
// 29 February of a leap year as the calendar has them.
//
// Twice a month: two payments in every month, on the day the schedule counts from and on the day
// 15 from it, later when that day is 15 or before, earlier when after (a loan paid on the 20th
// pays on the 5th and the 20th; on the 31st, on the 16th and the 31st). The first of the two days
// is always 1 to 16 and so in every month; the second, 16 to 31, is lowered to the month's last
// day where the month is shorter (30 and 31 become 28 in February, 29 in a leap year; 31 becomes
// 30 in April). The second day is thus always after the first, and every month holds exactly two
// payments: none is skipped or repeated.
//
// Monthly schedules step a month at a time (future_schedule.h) and take none of this. Pure.
#pragma once

#include "base/calendar.h"
#include "loan/payment_frequency.h"

namespace pennywardston {

// The first of the two days of the month twice-a-month payments fall on, for a schedule counted
// from a date on `day` (1 to 31): `day` itself up to the 15th, else `day` - 15.
int firstDayOfTheMonth(int day);

// The payment after `date` of a schedule every 14 days or twice a month (not Monthly) counted from
// a date on `countedFromDay`: the first payment date strictly after `date`.
CalendarDate nextPaymentDate(PaymentFrequency every, const CalendarDate& date, int countedFromDay);

// One period's escrow: the monthly escrow x 12 / the periods of a year (12/26 of it every 14 days,
// half of it twice a month), in extended precision, rounded once to single. A year of periods
// holds the monthly escrow 12 times; what is paid beyond the escrow and the interest goes to the
// loan.
float periodEscrow(float monthlyEscrow, PaymentFrequency every);

// The payment of a schedule every 14 days or twice a month when the user chooses none: half the
// minimum payment, in whole cents. The minimum is taken in the cents it is shown in (rounded to
// the nearest, as PictureFormat shows it); an odd cent's half is rounded up, so that two payments
// are never less than the minimum payment (1050.01 a month is 525.01 twice). The single is the one
// the PAY EXTRA field gives for that figure typed, so the schedule is the same as the one at
// --payment with the figure ("525.01").
float halfMinimumPayment(float minimumPayment);

}  // namespace pennywardston
