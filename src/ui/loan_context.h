// LoanContext: what an operation on the open loan is handed by the loan loop. The loan loop
// owns everything it refers to; an operation must not keep it past its return.
#pragma once

#include "console/console.h"
#include "loan/loan_directory.h"
#include "loan/loan_file.h"
#include "loan/loan_state.h"
#include "loan/month_table.h"

namespace pennywardston {

struct LoanContext {
    Console& console;
    const MonthTable& months;
    const LoanEntry& loan;   // name and kind of the open loan
    LoanFile& file;          // open for reading and writing
    const LoanState& state;  // as loaded at the start of this round of the loan loop
};

}  // namespace pennywardston
