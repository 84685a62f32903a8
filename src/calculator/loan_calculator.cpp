#include "calculator/loan_calculator.h"

namespace pennywardston {

void runLoanCalculator(ProgramContext& context) {
    (void)context;  // not built yet: returns straight to the caller
}

}  // namespace pennywardston
