#include "payments/delete_last_payment.h"

namespace pennywardston {

void deleteLastPayment(LoanContext& context) {
    (void)context;  // not built yet: returns straight to the caller
}

}  // namespace pennywardston
