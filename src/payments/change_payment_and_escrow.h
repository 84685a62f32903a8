// Changing the minimum payment and the escrow, each with its linked question.
#pragma once

#include "ui/loan_context.h"
#include "ui/amount_entry.h"

namespace pennywardston {

void changeMinimumPayment(LoanContext& context);
void changeEscrow(LoanContext& context);

// The field CHANGE ESCROW takes the new escrow in (three whole digits and two decimals,
// single); its Enter takes any amount. Whatever else takes an escrow as if it were typed there
// uses it.
AmountFieldUse newEscrowField();

}  // namespace pennywardston
