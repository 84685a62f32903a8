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
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "loan/loan_record.h"
#include "loan/month_table.h"

namespace pennywardston {

constexpr int kMaxScheduleLines = 32767;

struct ScheduleStart {
    double balance;   // the state record's
    float rate;
    float escrow;
    float payment;    // made every month, escrow included: the minimum payment or one chosen
    int month;        // the date the months are counted from: the last payment's, or the
    int day;          // origination's when there is none
    std::int16_t year;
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
// gives them), counted from its reference date (see referenceDateRecord), at `payment` a month,
// or at the header's minimum payment when none is given.
ScheduleStart scheduleStart(const std::vector<LoanRecord>& history, int stateRecord, const LoanRecord& header,
                            std::optional<float> payment = std::nullopt);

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
    // The next month's payment; returns its line.
    ScheduleLine advance(const MonthTable& months, int number);
    double balance() const { return balance_; }

private:
    const ScheduleStart& start_;
    double balance_;
    int month_;
    int year_;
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
