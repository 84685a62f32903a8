// The pieces that the printed loan reports share: the page heading, the date of a line and its
// figures.
//
// Each piece goes to the printer as one Console printer operation, so a printer failure retries
// exactly that piece and a line is never sent twice or cut short.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"
#include "loan/month_table.h"
#include "reports/report_figures.h"

namespace pennywardston {

enum class ReportColumns { Payments, Schedule };

// The loan's name centred on the page, two empty lines, the column titles and an empty line.
void printPageHeading(Console& console, const std::string& loanName, ReportColumns columns);

// "MMM", the day under "###" (or "##" below 10), ",", the year in plain form, and the blanks that
// bring the date part to the same width for every day.
void printDatePart(Console& console, const MonthTable& months, int month, int day, std::int16_t year);
// The same with a record's month-day, its month rounded down (the day 0 to 99).
void printDatePart(Console& console, const MonthTable& months, std::int16_t monthDay, std::int16_t year);

// The figures after the date part under the report's masks: payment, principal, interest, escrow,
// 5 blanks, the balance after the payment, and the line end.
void printPaymentFigures(Console& console, const ReportMasks& masks, const PaymentFigures& figures);

}  // namespace pennywardston
