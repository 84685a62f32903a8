// ScheduleReport: the printed future payments (see future_schedule.h; the print menu prints them
// at the minimum payment), each split into principal, interest and escrow, 50 lines a page under
// a repeated heading. The caller asks scheduleEnds() first. Only reads.
#pragma once

#include <string>

#include "console/console.h"
#include "loan/month_table.h"
#include "reports/future_schedule.h"

namespace pennywardston {

void printScheduleReport(Console& console, const MonthTable& months, const std::string& loanName,
                         const ScheduleStart& start);

}  // namespace pennywardston
