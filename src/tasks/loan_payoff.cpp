#include "tasks/loan_payoff.h"

#include "tasks/loan_lookup.h"

namespace pennywardston {

TaskResult loanPayoff(const Folder&, const TaskRequest&) { return refusedTask("--payoff is not built yet"); }

}  // namespace pennywardston
