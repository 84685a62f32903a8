// The help text of the new loan form's minimum payment row, which shows the least minimum
// payment the loan may have (minimumPaymentBound, the loan arithmetic's), and that figure as
// --new names it when it refuses a payment below it. Pure, no I/O.
#pragma once

#include <string>

#include "loan/loan_arithmetic.h"

namespace pennywardston {

// The bound plus half a cent, the figure that is shown for it: rounded to cents, never below the
// bound.
float shownMinimumPayment(float bound);

// "MUST BE AT LEAST " and the shown figure under the narrowest dollar mask that the bound itself
// needs ("MUST BE AT LEAST $100.00").
std::string minimumPaymentHelp(float bound);

}  // namespace pennywardston
