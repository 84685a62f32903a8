// "pennywardston --export NAME" and "--schedule NAME": one loan of the folder as CSV on standard
// output (see reports/report_csv.h).
//
// NAME is the loan as shell/named_loan.h finds it. The loan file is read once and checked as
// "--check" checks it: a loan that is not listed, a damaged file, or one whose interrupted
// change waits to be rolled back gives no CSV, one line on standard error and status 1; so does
// a schedule the printout would refuse (a minimum payment that never pays the loan off). Writes
// nothing in the folder and takes no lock.
#pragma once

#include <string_view>

#include "os/folder.h"
#include "shell/task_result.h"

namespace pennywardston {

enum class ExportedReport { Payments, Schedule };

TaskResult exportLoan(const Folder& folder, std::string_view name, ExportedReport report);

}  // namespace pennywardston
