#include "payments/change_interest_rate.h"

namespace pennywardston {

void changeInterestRate(LoanContext& context) {
    (void)context;  // not built yet: returns straight to the caller
}

}  // namespace pennywardston
