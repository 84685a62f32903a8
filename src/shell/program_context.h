// ProgramContext: the shell's state, what lives for the whole run. Built by runProgram and
// handed by reference to start-up, the main loop, loan selection, the loan loop and the error
// recovery; the operations below the shell get a narrow context of their own instead (the loan
// loop's LoanContext, the new loan entry's, the calculator's). There are no globals, so a test
// builds a whole program on the virtual device in a temporary folder.
#pragma once

#include <optional>

#include "console/console.h"
#include "loan/loan_directory.h"
#include "loan/loan_file.h"
#include "loan/month_table.h"

namespace pennywardston {

struct ProgramContext {
    explicit ProgramContext(Console& console) : console(console) {}

    Console& console;
    MonthTable months;
    LoanDirectory directory;
    // The loan being worked on, from selection to Esc on the loan menu; the error recovery
    // closes it when the program ends with it open.
    std::optional<LoanFile> openLoan;
};

}  // namespace pennywardston
