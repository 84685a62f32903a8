// New loan entry: the form that creates a loan file and appends it to the loan directory.
#pragma once

#include "loan/program_context.h"

namespace pennywardston {

void runNewLoanEntry(ProgramContext& context);

}  // namespace pennywardston
