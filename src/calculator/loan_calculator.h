// The loan calculator: its menu, the new-loan payment table and the refinance table.
#pragma once

#include "loan/program_context.h"

namespace pennywardston {

void runLoanCalculator(ProgramContext& context);

}  // namespace pennywardston
