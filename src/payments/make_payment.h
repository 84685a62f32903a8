// Making a payment on the open loan: kind, amount, month and day, interest, the two record writes.
#pragma once

#include "loan/loan_context.h"

namespace pennywardston {

void makePayment(LoanContext& context);

}  // namespace pennywardston
