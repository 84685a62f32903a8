#include "reports/report_figures.h"

#include "loan/loan_arithmetic.h"

namespace pennywardston {

PaymentFigures paymentFigures(const LoanRecord& payment, const LoanRecord& after) {
    // Worked out as a double, then kept as a single like every other amount on the line.
    double exactPrincipal = static_cast<double>(static_cast<Extended>(payment.balance) - after.balance);
    float principal = static_cast<float>(exactPrincipal);
    float interest = static_cast<float>(static_cast<Extended>(payment.amount) - principal - payment.escrow);
    return {payment.amount, principal, interest, payment.escrow, after.balance};
}

}  // namespace pennywardston
