/*
 * Settles the payment by comparing the two amounts as masked text, not as floats, and hands back
 * the schedule's own float whenever the texts agree.
 */
#include "tasks/schedule_payment.h"

#include "base/plain_figure.h"
#include "reports/payment_periods.h"
#include "reports/report_figures.h"

namespace pennywardston {

std::optional<float> schedulePayment(std::optional<float> chosen, const LoanRecord& header, PaymentFrequency every) {
    // No choice stays no choice; the own payment is not filled in here.
    if (!chosen) return chosen;
    const float own = every == PaymentFrequency::Monthly ? header.amount : halfMinimumPayment(header.amount);
    // Compared as the schedule shows its payments.
    constexpr std::string_view kPaymentMask = kScheduleReportMasks.payment;
    return plainFigure(kPaymentMask, *chosen) == plainFigure(kPaymentMask, own) ? own : *chosen;
}

}  // namespace pennywardston
