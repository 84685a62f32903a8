// The print menu and the printed loan reports: payments of a year, all payments, the future schedule.
#pragma once

#include "ui/loan_context.h"

namespace pennywardston {

void printLoanInformation(LoanContext& context);

}  // namespace pennywardston
