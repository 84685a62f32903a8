// Deleting the last payment of the open loan after a one-key confirmation.
#pragma once

#include "ui/loan_context.h"

namespace pennywardston {

void deleteLastPayment(LoanContext& context);

}  // namespace pennywardston
