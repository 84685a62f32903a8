#include "tasks/tax_year.h"

#include "tasks/loan_lookup.h"

namespace pennywardston {

TaskResult yearTotals(const Folder&, const TaskRequest&) { return refusedTask("--year is not built yet"); }

}  // namespace pennywardston
