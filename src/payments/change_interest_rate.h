// Changing the interest rate of the open loan, up to the bound the minimum payment allows.
#pragma once

#include "loan/loan_context.h"

namespace pennywardston {

void changeInterestRate(LoanContext& context);

}  // namespace pennywardston
