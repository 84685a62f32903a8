// The loan loop: while a loan is open, each round reloads the loan from its file, draws the
// summary and runs the loan menu; a choice runs one of the seven operations, which returns here
// for the next round, so what is shown is always what is stored. Esc closes the file.
//
// Entered with context.openLoan holding the file of `loan` (an entry of the directory), open;
// returns with it closed.
#pragma once

#include "shell/program_context.h"

namespace pennywardston {

void runLoanLoop(ProgramContext& context, const LoanEntry& loan);

}  // namespace pennywardston
