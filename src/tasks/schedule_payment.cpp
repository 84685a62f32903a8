#include "tasks/schedule_payment.h"

#include "base/plain_figure.h"
#include "reports/report_figures.h"

namespace pennywardston {

std::optional<float> schedulePayment(std::optional<float> chosen, const LoanRecord& header) {
    // Compared as the schedule shows its payments.
    constexpr std::string_view kPaymentMask = kScheduleReportMasks.payment;
    if (chosen && plainFigure(kPaymentMask, *chosen) == plainFigure(kPaymentMask, header.amount)) return header.amount;
    return chosen;
}

}  // namespace pennywardston
