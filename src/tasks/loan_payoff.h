// "pennywardston --payoff NAME DATE [--through DATE2]": what pays the loan off on a date, as CSV.
#pragma once

#include "os/folder.h"
#include "tasks/task_request.h"
#include "tasks/task_result.h"

namespace pennywardston {

TaskResult loanPayoff(const Folder& folder, const TaskRequest& request);

}  // namespace pennywardston
