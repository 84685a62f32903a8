// A loan history as a user makes it, for the import and reconciliation tests: each step typed on
// the screens over the loan's file (CHANGE ESCROW answered N, CHANGE INTEREST RATE, then MAKE A
// PAYMENT), and the same steps as the CSV a lender would send.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/written_date.h"
#include "ui/loan_context.h"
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

// The histories the import and reconciliation tests share.

// The tour's HOUSE: 120000.00 at 7.25 %, escrow 210.00, a minimum payment of 1050.00, from
// 15 March 2019.
inline const LoanTerms kHouse{.name = "HOUSE", .kind = LoanKind::Monthly, .originMonthDay = 315, .originYear = 2019,
                              .balance = 120000.0, .rate = 7.25f, .escrow = 210.0f, .minimumPayment = 1050.0f};
// Extra payments in cents and without them, minimum payments, payments off their day and across
// a year, an escrow change, two rate changes and an escrow with a rate change in one row.
inline const std::vector<HistoryStep> kHouseHistory = {
    {"2019-04-15", "1200.00"},    {"2019-05-15", ""},     {"2019-06-14", "1234.56"},
    {"2019-07-15", "", "250.00"}, {"2019-08-15", "1100"}, {"2019-09-15", "", "", "6.875"},
    {"2019-12-31", "1050.01"},    {"2020-01-01", ""},     {"2020-02-29", "", "199.99", "7.1"},
    {"2020-03-15", "2000"},
};

// A daily loan: 12000.00 at 7.5 %, no escrow, a minimum payment of 400.00, from 1 June 2020.
inline const LoanTerms kCar{.name = "CAR", .kind = LoanKind::Daily, .originMonthDay = 601, .originYear = 2020,
                            .balance = 12000.0, .rate = 7.5f, .escrow = 0.0f, .minimumPayment = 400.0f};
// Uneven days, two payments on one day (no days of interest), a rate and an escrow change.
inline const std::vector<HistoryStep> kCarHistory = {
    {"2020-07-01", "400"},           {"2020-08-03", ""}, {"2020-08-31", "650.00"}, {"2020-12-31", "", "", "6.25"},
    {"2021-02-01", "400.00", "25.00"}, {"2021-02-01", ""}, {"2021-03-15", "1000"},
};

// 60000.00 at 9 %, escrow 25.00, a minimum payment of 700.00, from the last day of 2009.
inline const LoanTerms kLand{.name = "LAND", .kind = LoanKind::Monthly, .originMonthDay = 1231, .originYear = 2009,
                             .balance = 60000.0, .rate = 9.0f, .escrow = 25.0f, .minimumPayment = 700.0f};
// Five years of payments on the last day of every month (29 February in 2012), an extra payment
// now and then, the escrow raised every year and the rate changed twice.
inline std::vector<HistoryStep> fiveYearsOfPayments() {
    std::vector<HistoryStep> steps;
    for (int k = 0; k < 60; ++k) {
        const int month = k % 12 + 1;
        const int year = 2010 + k / 12;
        const int day = monthLengthIn(year, month, kCommonYearMonthDays[month]);
        HistoryStep step{isoDate(year, month, day), k % 7 == 3 ? "1500.00" : ""};
        if (k % 12 == 0 && k > 0) step.escrow = std::to_string(25 + k / 12 * 5) + ".00";
        if (k == 30) step.rate = "8.5";
        if (k == 45) step.rate = "9.25";
        steps.push_back(step);
    }
    return steps;
}

// 900.00 at 12 %, paid off by two minimum payments of 500.00: the balance ends below 0.
inline const LoanTerms kTv{.name = "TV", .kind = LoanKind::Monthly, .originMonthDay = 105, .originYear = 2023, .balance = 900.0,
                           .rate = 12.0f, .escrow = 0.0f, .minimumPayment = 500.0f};
inline const std::vector<HistoryStep> kTvHistory = {{"2023-02-05", ""}, {"2023-03-05", ""}};

struct LoanHistory {
    const char* what;
    LoanTerms terms;
    std::vector<HistoryStep> steps;
};

// Monthly and daily, short and long, with and without changes of escrow and rate, paid past 0,
// and a loan without payments.
inline std::vector<LoanHistory> variedHistories() {
    return {{"monthly, extra payments and changes", kHouse, kHouseHistory},
            {"daily, two payments on a day", kCar, kCarHistory},
            {"five years of month ends", kLand, fiveYearsOfPayments()},
            {"paid off past 0", kTv, kTvHistory},
            {"no payments", kHouse, {}}};
}

}  // namespace pennywardston::testing
