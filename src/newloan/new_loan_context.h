// NewLoanContext: what the new loan entry is handed by the main loop, and no more: it never sees
// the shell's state. The main loop owns everything it refers to; the entry must not keep it past
// its return.
#pragma once

#include "console/console.h"
#include "loan/loan_directory.h"
#include "loan/month_table.h"

namespace pennywardston {

struct NewLoanContext {
    Console& console;            // the loan file is created in its working directory
    const MonthTable& months;
    LoanDirectory& directory;    // the new loan is appended once its file exists
};

}  // namespace pennywardston
