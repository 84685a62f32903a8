// Changing the interest rate of the open loan, up to the bound the minimum payment allows.
#pragma once

#include <string>

#include "ui/loan_context.h"
#include "ui/amount_entry.h"

namespace pennywardston {

void changeInterestRate(LoanContext& context);

// The field the new rate is typed in (two whole digits, three decimals, the point at any time;
// single), the rates its Enter takes (at most the bound of payments/change_bounds.h), and the
// bound as the screen names it ("7.20", "14.399"). Whatever else takes a rate as if it were
// typed there uses the same three.
AmountFieldUse newRateField();
bool rateTaken(double rate, float bound);
std::string shownRateBound(float bound);

}  // namespace pennywardston
