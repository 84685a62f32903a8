#include "newloan/new_loan_entry.h"

namespace pennywardston {

void runNewLoanEntry(ProgramContext& context) {
    (void)context;  // not built yet: returns straight to the caller
}

}  // namespace pennywardston
