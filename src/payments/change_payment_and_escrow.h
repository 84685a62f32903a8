// Changing the minimum payment and the escrow, each with its linked question.
#pragma once

#include "loan/loan_context.h"

namespace pennywardston {

void changeMinimumPayment(LoanContext& context);
void changeEscrow(LoanContext& context);

}  // namespace pennywardston
