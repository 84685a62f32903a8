// Loan files for the payment tests: a loan made as new loan entry makes it, optionally with
// payments already posted, opened on a virtual console and handed to an operation as the loan
// loop hands it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "loan/io_faults.h"
#include "loan/loan_context.h"
#include "loan/loan_file.h"
#include "loan/loan_state.h"
#include "loan/month_table.h"
#include "support/virtual_console.h"

namespace pennywardston::testing {

struct LoanTerms {
    std::string name = "HOUSE";
    std::string kind = "MLY";
    std::int16_t originMonthDay = 115;
    std::int16_t originYear = 2010;
    double balance = 100000.0;
    float rate = 6.0f;
    float escrow = 200.0f;
    float minimumPayment = 800.0f;
};

class LoanFixture {
public:
    explicit LoanFixture(const LoanTerms& terms = {}) : entry_{terms.name, terms.kind} {
        LoanRecord state;
        state.balance = terms.balance;
        state.rate = terms.rate;
        state.escrow = terms.escrow;
        LoanRecord header;
        header.monthDay = terms.originMonthDay;
        header.year = terms.originYear;
        header.amount = terms.minimumPayment;
        createLoanFile(path(), state, header);
    }

    // Posts `count` payments straight into the file, one a month from the origination, each
    // taking `principal` off the balance; the rate and escrow are the state record's.
    void addPayments(int count, double principal = 100.0) {
        LoanFile file = LoanFile::open(path());
        int stateRecord = file.locateStateRecord();
        LoanRecord header = file.read(kHeaderRecord);
        for (int k = 0; k < count; ++k, ++stateRecord) {
            LoanRecord paid = file.read(stateRecord);
            int months = header.monthDay / 100 - 1 + stateRecord;
            paid.monthDay = static_cast<std::int16_t>((months % 12 + 1) * 100 + header.monthDay % 100);
            paid.year = static_cast<std::int16_t>(header.year + months / 12);
            paid.amount = header.amount;
            LoanRecord next = paid;
            next.monthDay = 0;
            next.year = 0;
            next.amount = 0.0f;
            next.balance = paid.balance - principal;
            file.write(stateRecord + 1, next);
            file.write(stateRecord, paid);
        }
    }

    // Opens the file (with `faults`, if given) and loads the loan as the loan loop does.
    LoanContext open(IoFaults* faults = nullptr) {
        file_.reset();
        file_.emplace(LoanFile::open(path(), faults));
        state_ = LoanState::load(*file_);
        return LoanContext{vc.console, months, entry_, *file_, state_};
    }

    // The loan as stored now, loaded through a file of its own.
    LoanState reload() const {
        LoanFile file = LoanFile::open(path());
        return LoanState::load(file);
    }
    LoanRecord record(int number) const { return LoanFile::open(path()).read(number); }
    std::string bytes() const { return vc.folder.readFile(entry_.fileName()); }
    std::filesystem::path path() const { return vc.folder.path() / entry_.fileName(); }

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
