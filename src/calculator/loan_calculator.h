// The loan calculator: its menu, the new-loan payment table and the refinance table.
#pragma once

#include "calculator/calculator_context.h"

namespace pennywardston {

void runLoanCalculator(CalculatorContext& context);

}  // namespace pennywardston
