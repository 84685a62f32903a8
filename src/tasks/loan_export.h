// "pennywardston --export NAME" and "--schedule NAME [--payment AMOUNT]": one loan of the folder
// as CSV on standard output (see reports/report_csv.h).
//
// The loan is found, read once and checked as every task on one loan does (tasks/loan_lookup.h):
// a loan that is not listed, a damaged file, or one whose interrupted change waits to be rolled
// back gives no CSV, one line on standard error and status 1; so does a schedule the printout
// would refuse (a payment that never pays the loan off). Writes nothing in the folder and takes
// no lock.
#pragma once

#include <optional>
#include <string_view>

#include "os/folder.h"
#include "tasks/task_result.h"

namespace pennywardston {

enum class ExportedReport { Payments, Schedule };

// `payment`, for the schedule only: the monthly payment (escrow included) it is worked at
// instead of the minimum payment, as typedPaymentAmount (payments/make_payment.h) takes it from
// the command line. The payments ignore it.
TaskResult exportLoan(const Folder& folder, std::string_view name, ExportedReport report,
                      std::optional<float> payment = std::nullopt);

}  // namespace pennywardston
