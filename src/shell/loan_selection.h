// Loan selection: the list of the loans in the directory, a whole-screen highlight menu. Enter
// opens the selected loan's file and runs the loan loop; Esc goes back to the main menu; Alt-D
// asks whether to delete the selected loan's file and, on Y, deletes it with the "DEL" command
// and removes the loan from the directory. With no loans it shows a message for 3 seconds (a
// key ends it early and is left for the main menu).
#pragma once

#include "shell/program_context.h"

namespace pennywardston {

void runLoanSelection(ProgramContext& context);

}  // namespace pennywardston
