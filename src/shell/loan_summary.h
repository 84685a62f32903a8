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
#include "ui/summary_masks.h"

namespace pennywardston {

// Column of a name of `length` characters centred on column 39: 39 - length / 2, a half going
// to the even neighbour.
int summaryNameColumn(int length);

void drawLoanSummary(Console& console, const MonthTable& months, const LoanEntry& loan, const LoanState& state);

}  // namespace pennywardston
