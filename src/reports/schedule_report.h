// ScheduleReport: the future payments at the minimum payment, month by month from the last
// payment until the balance is paid off, each split into principal, interest and escrow.
//
// The last payment is the minimum payment plus what is left once the remainder is small (at most
// 5 % of the minimum payment). A schedule that would not reach its end within kMaxScheduleLines
// payments (the minimum payment does not beat the month's interest plus escrow, or a damaged
// file) is never started: scheduleEnds() tells the caller beforehand. Only reads.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"
#include "loan/loan_record.h"
#include "loan/month_table.h"

namespace pennywardston {

constexpr int kMaxScheduleLines = 32767;

struct ScheduleStart {
    double balance;   // the state record's
    float rate;
    float escrow;
    float minimumPayment;
    int month;        // date of the last payment
    int day;
    std::int16_t year;
};

ScheduleStart scheduleStart(const LoanRecord& lastPayment, const LoanRecord& stateRecord,
                            const LoanRecord& header);

// True when the schedule pays the loan off within kMaxScheduleLines payments (a balance of 0 or
// less has nothing to schedule and ends at once).
bool scheduleEnds(const ScheduleStart& start);

void printScheduleReport(Console& console, const MonthTable& months, const std::string& loanName,
                         const ScheduleStart& start);

}  // namespace pennywardston
