// The help text of the new loan form's minimum payment row, which shows the least minimum
// payment the loan may have (minimumPaymentBound, the loan arithmetic's). Pure, no I/O.
#pragma once

#include <string>

#include "loan/loan_arithmetic.h"

namespace pennywardston {

// "MUST BE AT LEAST " and the bound plus half a cent, under the narrowest dollar mask that the
// bound itself needs: the figure shown, rounded to cents, is never below the bound.
std::string minimumPaymentHelp(float bound);

}  // namespace pennywardston
