// A loan for the payment tests: its file written from its terms (with payments already posted,
// if asked), opened on a virtual console and handed to an operation as the loan loop hands it.
#pragma once

#include <optional>
#include <string>

#include "ui/loan_context.h"
#include "loan/loan_file.h"
#include "loan/loan_state.h"
#include "loan/month_table.h"
#include "support/faulty_file_system.h"
#include "support/loan_files.h"
#include "support/virtual_console.h"

namespace pennywardston::testing {

class LoanFixture {
public:
    // The loan of `terms` after `payments` payments (LoanTerms::recordsAfter).
    explicit LoanFixture(const LoanTerms& terms = {}, int payments = 0, double principal = 100.0)
        : entry_{terms.name, terms.kind} {
        writeLoan(vc.folder, terms, payments, principal);
    }

    // Opens the file (through `faulty`, if given) and loads the loan as the loan loop does.
    LoanContext open(FaultyFileSystem* faulty = nullptr) {
        file_.reset();
        const Folder folder = faulty ? faulty->watch(vc.folder.handle()) : vc.folder.handle();
        file_.emplace(LoanFile::open(folder, entry_.fileName()));
        state_ = LoanState::load(*file_);
        return LoanContext{vc.console, months, entry_, *file_, state_};
    }

    // The loan as stored now, loaded through a file of its own.
    LoanState reload() const {
        LoanFile file = LoanFile::open(vc.folder.handle(), entry_.fileName());
        return LoanState::load(file);
    }
    LoanRecord record(int number) const { return recordIn(bytes(), number); }
    std::string bytes() const { return vc.folder.readFile(entry_.fileName()); }
    std::filesystem::path path() const { return vc.folder.path() / entry_.fileName(); }
    // The loan's file opened as the loan loop opens it, without loading it.
    LoanFile openFile() const { return LoanFile::open(vc.folder.handle(), entry_.fileName()); }

    VirtualConsole vc;
    MonthTable months;

private:
    LoanEntry entry_;
    std::optional<LoanFile> file_;
    LoanState state_;
};

// Every field of two loaded loans equal, bit for bit where they are amounts.
inline bool sameState(const LoanState& a, const LoanState& b) {
    return a.minimumPayment == b.minimumPayment && a.originMonthDay == b.originMonthDay &&
           a.originYear == b.originYear && a.stateRecord == b.stateRecord &&
           a.referenceMonthDay == b.referenceMonthDay && a.referenceYear == b.referenceYear &&
           a.balance == b.balance && a.rate == b.rate && a.escrow == b.escrow;
}

}  // namespace pennywardston::testing
