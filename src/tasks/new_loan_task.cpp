#include "tasks/new_loan_task.h"

#include "tasks/loan_lookup.h"

namespace pennywardston {

TaskResult makeNewLoan(const Folder&, const TaskRequest&) { return refusedTask("--new is not built yet"); }

}  // namespace pennywardston
