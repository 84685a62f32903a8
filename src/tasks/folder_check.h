// "pennywardston --check": every loan file that the loan list would show, checked one by one
// (see loan/loan_check.h), one line each in listing order; status 0 when all are whole, 1 when
// one is not, when the folder holds more loans than the program handles, or when it cannot be
// listed. Writes nothing at all in the folder (not even the scratch listing LIST.DIR) and takes
// no lock, so it works on a read-only folder and while the program runs there.
#pragma once

#include <string>
#include <string_view>

#include "loan/loan_check.h"
#include "os/folder.h"
#include "tasks/task_result.h"

namespace pennywardston {

TaskResult checkFolder(const Folder& folder);

// One line for the user: "HOUSE.MLY: ok (6 payments, balance 119144.91)" (the balance as the
// loan summary shows it) or "HOUSE.MLY: " and what is wrong.
std::string loanCheckLine(std::string_view fileName, const LoanCheck& check);

}  // namespace pennywardston
