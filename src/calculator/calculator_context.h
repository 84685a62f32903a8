// CalculatorContext: what the loan calculator is handed by the main loop, and no more: it never
// sees the shell's state. The main loop owns everything it refers to; the calculator must not
// keep it past its return.
#pragma once

#include "console/console.h"
#include "loan/loan_directory.h"

namespace pennywardston {

struct CalculatorContext {
    Console& console;                // the refinance reads loan files in its working directory
    const LoanDirectory& directory;  // the loans a refinance may choose from
};

}  // namespace pennywardston
