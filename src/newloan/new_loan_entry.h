// New loan entry: the form that creates a loan file and appends it to the loan directory.
//
// Refuses to run when twenty loans exist. Otherwise takes the loan's values on the new loan form
// until they are confirmed, creates the whole 500-record file, and only then lists the loan as
// the directory's last entry: a listed loan always has its file. Esc anywhere leaves with nothing
// created. A failure to create the file leaves no trace on disk and propagates as a Failure.
#pragma once

#include "newloan/new_loan_context.h"

namespace pennywardston {

void runNewLoanEntry(NewLoanContext& context);

}  // namespace pennywardston
