// The payment a task's schedule is worked at (--schedule and --html with --payment): the payment
// chosen on the command line, unless it shows as the schedule's own payment to the cent (the
// minimum payment a month; half of it every 14 days or twice a month). The amount typed and the
// one stored can be two neighbouring singles that both show as 2133.14; the schedule's own is
// then taken, as an import takes a payment equal to the minimum payment, so that a schedule "at
// the minimum payment" is the schedule without --payment, byte for byte. Pure.
#pragma once

#include <optional>

#include "loan/loan_record.h"
#include "loan/payment_frequency.h"

namespace pennywardston {

// `chosen` as typedPaymentAmount took it (none: the schedule's own payment); `header` is record
// 500, whose amount is the minimum payment.
std::optional<float> schedulePayment(std::optional<float> chosen, const LoanRecord& header,
                                     PaymentFrequency every = PaymentFrequency::Monthly);

}  // namespace pennywardston
