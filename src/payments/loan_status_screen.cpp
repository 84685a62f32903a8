#include "payments/loan_status_screen.h"

namespace pennywardston {

void showLoanStatus(LoanContext& context) {
    (void)context;  // not built yet: returns straight to the caller
}

}  // namespace pennywardston
