// The future payments at the minimum payment (or at another monthly payment a user chooses),
// month by month from the last payment (from the origination when there is none) until the
// balance is paid off: the lines of the printed schedule, of its CSV export and of the HTML
// page, worked out once.
//
// Each month the date moves on one month (the day of the date counted from, lowered in shorter
// months, February 29 in leap years), the interest is the monthly rule's on the balance for
// daily and monthly loans alike, and the payment is made. Once what is left is small (at most
// 5 % of the payment) the last payment is the payment plus the remainder and the balance 0. A
// chosen payment is worked exactly as the minimum payment is, only with its own amount. A
// schedule that would not end within kMaxScheduleLines payments (the payment does not beat the
// month's interest plus escrow, or a damaged file) is never started: scheduleEnds() tells the
// caller beforehand. Pure, no I/O.
//
// The same schedule every 14 days or twice a month (ScheduleStart::every) pays at half the
// minimum payment unless another payment is chosen, on the dates of payment_periods.h. Its
// payments are received on a day, so each carries the daily rule's interest over the days since
// the one before, (days / 365) x (rate / 100) x balance, and leaves the balance a daily loan's
// payment posting leaves (balanceAfterPayment), whatever the loan's kind; its escrow is the
// period's share of the monthly escrow (periodEscrow). It ends as the monthly one does, at the
// same bound on its lines.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "loan/loan_record.h"
#include "loan/month_table.h"
#include "loan/payment_frequency.h"

namespace pennywardston {

constexpr int kMaxScheduleLines = 32767;

struct ScheduleStart {
    double balance;   // the state record's
    float rate;
    float escrow;
    float payment;    // made every period, escrow included: the minimum payment (half of it
                      // every 14 days or twice a month) or one chosen
    int month;        // the date the periods are counted from: the last payment's, or the
    int day;          // origination's when there is none
    std::int16_t year;
    PaymentFrequency every = PaymentFrequency::Monthly;
};

// One line of the schedule: number 0 is the opening balance (only its date, the one the months
// are counted from, and `balance` mean anything), then the payments from 1.
struct ScheduleLine {
    int number = 0;
    int month = 0;
    int day = 0;
    std::int16_t year = 0;
    float payment = 0.0f;
    float principal = 0.0f;  // payment - interest - escrow
    float interest = 0.0f;
    float escrow = 0.0f;
    double balance = 0.0;    // after the payment
};

// The schedule of the loan whose records 1 to `stateRecord` are `history` (as readLoanHistory
// gives them), counted from its reference date (see referenceDateRecord), at `payment` a period,
// or when none is given at the header's minimum payment (a month) or half of it
// (halfMinimumPayment, every 14 days or twice a month).
ScheduleStart scheduleStart(const std::vector<LoanRecord>& history, int stateRecord, const LoanRecord& header,
                            std::optional<float> payment = std::nullopt,
                            PaymentFrequency every = PaymentFrequency::Monthly);

// True when the schedule pays the loan off within kMaxScheduleLines payments (a balance of 0 or
// less has nothing to schedule and ends at once).
bool scheduleEnds(const ScheduleStart& start);

// Hands `line` the opening balance and then every payment until the loan is paid off (at most
// kMaxScheduleLines payments), in order.
template <typename LineVisitor>
void forEachScheduleLine(const ScheduleStart& start, const MonthTable& months, LineVisitor&& line);

// ---- implementation of the template

class ScheduleStep {
public:
    explicit ScheduleStep(const ScheduleStart& start);
    bool owing() const { return balance_ > 0.0; }
    // The next period's payment; returns its line.
    ScheduleLine advance(const MonthTable& months, int number);
    double balance() const { return balance_; }

private:
    ScheduleLine advanceAMonth(const MonthTable& months, int number);
    ScheduleLine advanceByTheDay(int number);

    const ScheduleStart& start_;
    double balance_;
    int month_;
    int year_;
    int day_;             // the date of the payment before: every 14 days and twice a month
    float periodEscrow_;  // every 14 days and twice a month
};

template <typename LineVisitor>
void forEachScheduleLine(const ScheduleStart& start, const MonthTable& months, LineVisitor&& line) {
    ScheduleStep step(start);
    ScheduleLine opening;
    opening.month = start.month;
    opening.day = start.day;
    opening.year = start.year;
    opening.balance = step.balance();
    line(opening);
    for (int number = 1; step.owing() && number <= kMaxScheduleLines; ++number) line(step.advance(months, number));
}

}  // namespace pennywardston
