/*
 * Works out one schedule step by step, turning the date, balance and interest of each payment into
 * a line. scheduleStart() gathers the opening figures, and a ScheduleStep built on them carries
 * the balance and date from one advance() to the next. The monthly and the by-the-day steps differ
 * in how they find the date and the interest, but both end with the same small-remainder rule.
 * scheduleEnds() makes the same walk without keeping the lines.
 */
#include "reports/future_schedule.h"

#include "base/calendar.h"
#include "loan/loan_arithmetic.h"
#include "loan/loan_history.h"
#include "reports/payment_periods.h"

namespace pennywardston {

// Keeps a reference to `start`, so the ScheduleStart must outlive the step.
ScheduleStep::ScheduleStep(const ScheduleStart& start)
    : start_(start),
      balance_(start.balance),
      month_(start.month),
      year_(start.year),
      day_(start.day),
      periodEscrow_(start.every == PaymentFrequency::Monthly ? start.escrow : periodEscrow(start.escrow, start.every)) {}

ScheduleLine ScheduleStep::advance(const MonthTable& months, int number) {
    return start_.every == PaymentFrequency::Monthly ? advanceAMonth(months, number) : advanceByTheDay(number);
}

ScheduleLine ScheduleStep::advanceAMonth(const MonthTable& months, int number) {
    if (++month_ > kDecember) {
        month_ = 1;
        ++year_;
    }
    ScheduleLine line;
    line.number = number;
    line.month = month_;
    line.year = static_cast<std::int16_t>(year_);
    // The payment day stays the last payment's day, lowered in shorter months.
    int length = monthLengthIn(year_, month_, months.days(month_));
    // Taken from start_.day, not from the line before: a 31 gives April 30 and then May 31 again.
    line.day = start_.day > length ? length : start_.day;

    line.interest = monthlyAccrual(start_.rate, balance_);
    line.payment = start_.payment;
    line.escrow = start_.escrow;
    // The first cast carries the whole sum in Extended; it is converted to double once, at the
    // end.
    double next = static_cast<double>(static_cast<Extended>(balance_) - line.payment + start_.escrow + line.interest);
    if (static_cast<Extended>(0.05f) * start_.payment >= next) {
        // The last payment clears what is left.
        line.payment = static_cast<float>(static_cast<Extended>(start_.payment) + next);
        next = 0.0;
    }
    balance_ = next;
    line.balance = next;
    // Worked out after the payment is settled: balance 416, interest 4, escrow 100 and payment 500
    // leave 20, so the payment becomes 520 and the principal 416, the whole balance.
    line.principal = static_cast<float>(static_cast<Extended>(line.payment) - line.interest - start_.escrow);
    return line;
}

ScheduleLine ScheduleStep::advanceByTheDay(int number) {
    const CalendarDate before{month_, day_, static_cast<std::int16_t>(year_)};
    const CalendarDate date = nextPaymentDate(start_.every, before, start_.day);
    month_ = date.month;
    day_ = date.day;
    year_ = date.year;
    ScheduleLine line;
    line.number = number;
    line.month = date.month;
    line.day = date.day;
    line.year = date.year;

    // 12 to 16 days twice a month, 14 every 14 days: always a day count a payment holds.
    const auto days = static_cast<std::int16_t>(dayNumber(date) - dayNumber(before));
    line.interest = dailyAccrual(days, start_.rate, balance_);
    line.payment = start_.payment;
    line.escrow = periodEscrow_;
    double next = balanceAfterPayment(balance_, line.interest, periodEscrow_, start_.payment);
    // Also true when `next` is negative: a payment of 500 that overshoots by 200 is lowered to
    // 300.
    if (static_cast<Extended>(0.05f) * start_.payment >= next) {
        // The last payment clears what is left.
        line.payment = static_cast<float>(static_cast<Extended>(start_.payment) + next);
        next = 0.0;
    }
    // owing() reads this, so the 0 set above is what stops the callers' loops.
    balance_ = next;
    line.balance = next;
    line.principal = static_cast<float>(static_cast<Extended>(line.payment) - line.interest - periodEscrow_);
    return line;
}

ScheduleStart scheduleStart(const std::vector<LoanRecord>& history, int stateRecord, const LoanRecord& header,
                            std::optional<float> payment, PaymentFrequency every) {
    // at() throws std::out_of_range for a record number outside the history.
    const LoanRecord& state = history.at(static_cast<std::size_t>(stateRecord));
    const LoanRecord& from = referenceDateRecord(history, stateRecord, header);
    const MonthAndDay date = splitMonthDayRoundingDown(from.monthDay);
    const float byDefault = every == PaymentFrequency::Monthly ? header.amount : halfMinimumPayment(header.amount);
    return {.balance = state.balance,
            .rate = state.rate,
            .escrow = state.escrow,
            .payment = payment.value_or(byDefault),
            .month = date.month,
            .day = date.day,
            .year = from.year,
            .every = every};
}

bool scheduleEnds(const ScheduleStart& start) {
    MonthTable months;
    ScheduleStep step(start);
    // owing() is asked before each payment, so a loan cleared by exactly the last allowed payment
    // still counts as ending.
    for (int line = 0; line < kMaxScheduleLines && step.owing(); ++line) step.advance(months, line + 1);
    return !step.owing();
}

}  // namespace pennywardston
