// The loan status screen: last fifteen payments, totals paid, early payoff terms, payoff month.
#pragma once

#include "ui/loan_context.h"

namespace pennywardston {

void showLoanStatus(LoanContext& context);

}  // namespace pennywardston
