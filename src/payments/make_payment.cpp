#include "payments/make_payment.h"

namespace pennywardston {

void makePayment(LoanContext& context) {
    (void)context;  // not built yet: returns straight to the caller
}

}  // namespace pennywardston
