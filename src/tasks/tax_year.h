// "pennywardston --year YEAR [NAME]": the payments dated in one calendar year, per loan, as CSV.
#pragma once

#include "os/folder.h"
#include "tasks/task_request.h"
#include "tasks/task_result.h"

namespace pennywardston {

TaskResult yearTotals(const Folder& folder, const TaskRequest& request);

}  // namespace pennywardston
