// A loan as new loan entry makes it, its payments posted by the program's own accrual rule, in
// the folder of a virtual console that can also show its screens and print its reports: what
// the export and the page tests build their loans with.
#pragma once

#include <cstdint>
#include <string>

#include "ui/loan_context.h"
#include "loan/loan_file.h"
#include "loan/loan_state.h"
#include "loan/month_table.h"
#include "payments/loan_status_screen.h"
#include "payments/payment_posting.h"
#include "support/key_script.h"
#include "support/loan_files.h"
#include "support/virtual_console.h"

namespace pennywardston::testing {

class PostedLoan {
public:
    explicit PostedLoan(const LoanTerms& terms) : entry_{terms.name, terms.kind} { writeLoan(vc_.folder, terms); }

    // `days` since the last payment, for a daily loan.
    void postOne(std::int16_t monthDay, std::int16_t year, float amount, std::int16_t days) {
        LoanFile file = openFile();
        postPayment(file, file.locateStateRecord(), entry_.kind, {monthDay, year, amount, days});
    }

    // What CHANGE MINIMUM PAYMENT writes: the header's amount.
    void writeMinimumPayment(float minimumPayment) {
        LoanFile file = openFile();
        LoanRecord header = file.read(kHeaderRecord);
        header.amount = minimumPayment;
        file.write(kHeaderRecord, header);
    }

    // CHECK LOAN STATUS as drawn, left with a key.
    Screen statusScreen() {
        queueKeys(vc_.device, " ");
        LoanFile file = openFile();
        LoanState state = LoanState::load(file);
        LoanContext context{vc_.console, months_, entry_, file, state};
        showLoanStatus(context);
        return vc_.screen();
    }

    LoanFile openFile() const { return LoanFile::open(vc_.folder.handle(), entry_.fileName()); }
    const TempFolder& folder() const { return vc_.folder; }

protected:
    VirtualConsole vc_;
    MonthTable months_;
    LoanEntry entry_;
};

}  // namespace pennywardston::testing
