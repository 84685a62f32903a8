// A loan history as a user makes it, for the import and reconciliation tests: each step typed on
// the screens over the loan's file (CHANGE ESCROW answered N, CHANGE INTEREST RATE, then MAKE A
// PAYMENT), and the same steps as the CSV a lender would send.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/written_date.h"
#include "loan/loan_context.h"
#include "loan/loan_file.h"
#include "loan/loan_state.h"
#include "loan/month_table.h"
#include "payments/change_interest_rate.h"
#include "payments/change_payment_and_escrow.h"
#include "payments/make_payment.h"
#include "support/key_script.h"
#include "support/loan_files.h"
#include "support/virtual_console.h"

namespace pennywardston::testing {

// One payment, and the escrow and rate typed before it ("" leaves them as they are). A payment
// of "" is MINIMUM PAYMENT; the date is ISO 8601.
struct HistoryStep {
    std::string date;
    std::string payment;
    std::string escrow = {};
    std::string rate = {};
};

// A loan made with `terms`, its history typed on the screens of a virtual console.
class TypedLoan {
public:
    explicit TypedLoan(const LoanTerms& terms) : entry_{terms.name, terms.kind} { writeLoan(vc.folder, terms); }

    TypedLoan& type(const std::vector<HistoryStep>& steps) {
        for (const HistoryStep& step : steps) {
            if (!step.escrow.empty()) run(changeEscrow, step.escrow + keys::kEnter + "N");
            if (!step.rate.empty()) run(changeInterestRate, step.rate + keys::kEnter);
            const CalendarDate date = *readWrittenDate(step.date);
            const std::string kind = step.payment.empty() ? keys::kEnter : keys::kDown + keys::kEnter + step.payment + keys::kEnter;
            run(makePayment, kind + months_.name(date.month).substr(0, 3) + keys::kEnter + std::to_string(date.day) + keys::kEnter);
        }
        return *this;
    }

    // Runs one loan menu operation with `keys`, as the loan loop runs it; every key must be taken.
    void run(void (*operation)(LoanContext&), const std::string& keys) {
        queueKeys(vc.device, keys);
        LoanFile file = LoanFile::open(vc.folder.handle(), entry_.fileName());
        const LoanState state = LoanState::load(file);
        LoanContext context{vc.console, months_, entry_, file, state};
        operation(context);
        EXPECT_EQ(vc.device.keysLeft(), 0u) << keys;
    }

    std::string fileName() const { return entry_.fileName(); }
    std::string name() const { return entry_.trimmedName(); }
    std::string bytes() const { return vc.folder.readFile(entry_.fileName()); }
    const Folder& folder() const { return vc.folder.handle(); }

    VirtualConsole vc;

private:
    MonthTable months_;
    LoanEntry entry_;
};

// Two loan files the same byte for byte; else the first record that differs, both ways.
inline ::testing::AssertionResult sameLoanBytes(const std::string& got, const std::string& expected) {
    const int record = firstDifferentRecord(got, expected);
    if (record == 0) return ::testing::AssertionSuccess();
    if (record < 0) return ::testing::AssertionFailure() << got.size() << " bytes where " << expected.size() << " were expected";
    const LoanRecord a = recordIn(got, record);
    const LoanRecord b = recordIn(expected, record);
    auto shown = [](const LoanRecord& r) {
        return std::to_string(r.monthDay) + "/" + std::to_string(r.year) + " balance " + std::to_string(r.balance) + " rate " +
               std::to_string(r.rate) + " escrow " + std::to_string(r.escrow) + " amount " + std::to_string(r.amount);
    };
    return ::testing::AssertionFailure() << "record " << record << " is " << shown(a) << " where " << shown(b) << " was expected";
}

// The steps as a lender's CSV: "date,payment,escrow,rate" with the figures in force in every row
// (`escrow` and `rate`, the loan's own, until a step changes them), the minimum payment written
// out as `minimumPayment`.
inline std::string statementOf(const std::vector<HistoryStep>& steps, const std::string& minimumPayment,
                               const std::string& escrow, const std::string& rate) {
    std::string csv = "date,payment,escrow,rate\r\n";
    std::string escrowInForce = escrow;
    std::string rateInForce = rate;
    for (const HistoryStep& step : steps) {
        if (!step.escrow.empty()) escrowInForce = step.escrow;
        if (!step.rate.empty()) rateInForce = step.rate;
        csv += step.date + "," + (step.payment.empty() ? minimumPayment : step.payment) + "," + escrowInForce + "," +
               rateInForce + "\r\n";
    }
    return csv;
}

}  // namespace pennywardston::testing
