// "pennywardston --export NAME" and "--schedule NAME [--every 14-days|half-month]
// [--payment AMOUNT]": one loan of the folder as CSV on standard output (see
// reports/report_csv.h); the schedule month by month, or every 14 days or twice a month at half
// the minimum payment or the payment chosen (reports/future_schedule.h).
//
// The loan is found, read once and checked as every task on one loan does (tasks/loan_lookup.h):
// a loan that is not listed, a damaged file, or one whose interrupted change waits to be rolled
// back gives no CSV, one line on standard error and status 1; so does a schedule the printout
// would refuse (a payment that never pays the loan off). Writes nothing in the folder and takes
// no lock.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "loan/payment_frequency.h"
#include "os/folder.h"
#include "tasks/task_result.h"

namespace pennywardston {

enum class ExportedReport { Payments, Schedule };

// `payment`, for the schedule only: the payment of each period (escrow included) it is worked at
// instead of the minimum payment (half of it when `every` is not Monthly), as typedPaymentAmount
// (payments/make_payment.h) takes it from the command line; `every`, how often the schedule's
// payments come. The payments ignore both. `optionsAgain`: the other options as given
// (TaskRequest::optionsAgain), for the command a folder given as NAME is answered with.
TaskResult exportLoan(const Folder& folder, std::string_view name, ExportedReport report,
                      std::optional<float> payment = std::nullopt, PaymentFrequency every = PaymentFrequency::Monthly,
                      std::span<const std::string> optionsAgain = {});

}  // namespace pennywardston
