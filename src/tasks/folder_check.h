// "pennywardston --check": every loan file that the loan list would show, checked one by one
// (see loan/loan_check.h), one line each in listing order; status 0 when all are whole, 1 when
// one is not, when the folder holds more loans than the program handles, or when it cannot be
// listed. Writes nothing at all in the folder (not even the scratch listing LIST.DIR) and takes
// no lock, so it works on a read-only folder and while the program runs there.
#pragma once

#include "os/folder.h"
#include "tasks/task_result.h"

namespace pennywardston {

TaskResult checkFolder(const Folder& folder);

}  // namespace pennywardston
