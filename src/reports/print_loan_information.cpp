#include "reports/print_loan_information.h"

namespace pennywardston {

void printLoanInformation(LoanContext& context) {
    (void)context;  // not built yet: returns straight to the caller
}

}  // namespace pennywardston
