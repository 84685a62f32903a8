// "pennywardston --html NAME [--every 14-days|half-month] [--payment AMOUNT]": one loan of the
// folder as a self-contained HTML page on standard output (see reports/html_report.h): the loan
// now, its balance over time, each year's payments, its payment history and its future schedule;
// with a payment, the future at that payment beside the one at the minimum payment; with
// --every, the future every 14 days or twice a month (at half the minimum payment, or at the
// payment) beside it.
//
// The loan is found, read once and checked as every task on one loan does (tasks/loan_lookup.h):
// a loan that is not listed, a damaged file, or one whose interrupted change waits to be rolled
// back gives no page, one line on standard error and status 1; so does a chosen payment, or a
// schedule every 14 days or twice a month, that never pays the loan off, as the printout refuses
// such a schedule. A minimum payment too low to
// pay the loan off still gives the page, with the status screen's warning in place of the
// schedule. Writes nothing in the folder and takes no lock.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "loan/payment_frequency.h"
#include "os/folder.h"
#include "tasks/task_result.h"

namespace pennywardston {

// `payment`: the payment of each period of `every` (escrow included) to compare with the minimum
// payment, as typedPaymentAmount (payments/make_payment.h) takes it from the command line.
// `optionsAgain` as for exportLoan (tasks/loan_export.h).
TaskResult loanHtml(const Folder& folder, std::string_view name, std::optional<float> payment = std::nullopt,
                    PaymentFrequency every = PaymentFrequency::Monthly, std::span<const std::string> optionsAgain = {});

}  // namespace pennywardston
