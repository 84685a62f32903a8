// The loan summary in the upper half of the screen: name, accrual kind, balance, rate, escrow,
// minimum payment, the last payment date (the origination date while there is none) and the
// number of payments, then the "LOAN MENU" heading. Draws only, from what the loan loop loaded;
// values a damaged file may hold (NaN, huge, a month outside 1 to 12) are shown, never trusted.
#pragma once

#include <string_view>

#include "console/console.h"
#include "loan/loan_directory.h"
#include "loan/loan_state.h"
#include "loan/month_table.h"

namespace pennywardston {

// The masks the summary shows the balance and the rate under; what names these figures outside
// the screens (the folder check, the CSV export) shows them the same way.
inline constexpr std::string_view kSummaryBalanceMask = "######.##";
inline constexpr std::string_view kSummaryRateMask = "###.###";

// Column of a name of `length` characters centred on column 39: 39 - length / 2, a half going
// to the even neighbour.
int summaryNameColumn(int length);

void drawLoanSummary(Console& console, const MonthTable& months, const LoanEntry& loan, const LoanState& state);

}  // namespace pennywardston
