// MinimumPaymentBound: the least minimum payment a new loan may have, one month's interest at
// the annual rate plus the escrow, and the help text that shows it on the new loan form.
// Pure functions, no I/O.
#pragma once

#include <string>

namespace pennywardston {

// rate x balance / 1200 + escrow, evaluated in extended precision and stored in single.
float minimumPaymentBound(float rate, double balance, float escrow);

// "MUST BE AT LEAST " and the bound plus half a cent, under the narrowest dollar mask that the
// bound itself needs: the figure shown, rounded to cents, is never below the bound.
std::string minimumPaymentHelp(float bound);

}  // namespace pennywardston
