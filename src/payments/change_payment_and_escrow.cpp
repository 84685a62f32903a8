#include "payments/change_payment_and_escrow.h"

namespace pennywardston {

void changeMinimumPayment(LoanContext& context) {
    (void)context;  // not built yet: returns straight to the caller
}

void changeEscrow(LoanContext& context) {
    (void)context;  // not built yet: returns straight to the caller
}

}  // namespace pennywardston
