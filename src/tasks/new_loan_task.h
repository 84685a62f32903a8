// "pennywardston --new NAME --balance B --rate R --escrow E --payment P --date MM/DD/YY [--daily]": a loan made as the new loan form makes it.
#pragma once

#include "os/folder.h"
#include "tasks/task_request.h"
#include "tasks/task_result.h"

namespace pennywardston {

TaskResult makeNewLoan(const Folder& folder, const TaskRequest& request);

}  // namespace pennywardston
