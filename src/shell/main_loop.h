// The main loop: each round checks the twenty-loan limit, shows the main menu and runs what is
// chosen (loan selection, new loan entry, the loan calculator), then begins again. Esc shows the
// exit screen. Never returns: the program ends with ProgramEnd.
#pragma once

#include "shell/program_context.h"

namespace pennywardston {

[[noreturn]] void runMainLoop(ProgramContext& context);

// More than twenty loans: the over-limit screen, one key, then the end of the program
// (status 1). Returns at once when the directory is within the limit.
void checkLoanLimit(ProgramContext& context);

}  // namespace pennywardston
