#include "tasks/loan_payoff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/cents.h"
#include "base/picture_format.h"
#include "base/written_date.h"
#include "loan/loan_arithmetic.h"
#include "payments/payment_posting.h"
#include "shell/loan_loop.h"
#include "shell/program_context.h"
#include "support/csv_reader.h"
#include "support/key_script.h"
#include "support/loan_files.h"
#include "support/virtual_console.h"
#include "tasks/typed_history.h"

namespace pennywardston {
namespace {

using namespace testing;

const std::string kHeader = "date,payoff,balance,interest,escrow,per_diem\r\n";

// A monthly loan of 20000.00 at 6.5 %, escrow 150.00, minimum payment 400.00; paid on
// 2019-04-15 and (1000.00) on 2019-05-20.
const LoanTerms kBarn{.name = "BARN", .kind = LoanKind::Monthly, .originMonthDay = 315, .originYear = 2019,
                      .balance = 20000.0, .rate = 6.5f, .escrow = 150.0f, .minimumPayment = 400.0f};
const std::vector<HistoryStep> kBarnHistory = {{"2019-04-15", ""}, {"2019-05-20", "1000"}};

TaskRequest payoffRequest(const std::string& name, const std::string& date, const std::string& through = {}) {
    TaskRequest request;
    request.kind = TaskKind::Payoff;
    request.loanName = name;
    request.payoffDate = readWrittenDate(date);
    if (!through.empty()) request.through = readWrittenDate(through);
    return request;
}

// The loan of `bytes` on the loan menu of a virtual console: MAKE A PAYMENT, PAY EXTRA `amount`
// dated `date`, then Esc. The loan summary's BALANCE line once the payment is posted.
std::string balanceShownAfterTyping(const LoanEntry& loan, const std::string& bytes, const std::string& amount,
                                    const std::string& date) {
    VirtualConsole vc;
    vc.folder.writeFile(loan.fileName(), bytes);
    ProgramContext program(vc.console);
    program.directory.append(loan);
    program.openLoan.emplace(LoanFile::open(vc.folder.handle(), loan.fileName()));
    const CalendarDate day = *readWrittenDate(date);
    const std::string pay = kDown + kEnter + kDown + kEnter + amount + kEnter + program.months.abbreviation(day.month) +
                            kEnter + std::to_string(day.day) + kEnter;
    queueKeys(vc.device, pay + kEsc);
    runLoanLoop(program, program.directory.at(0));
    EXPECT_EQ(vc.device.keysLeft(), 0u);
    return vc.device.screensAtKeys().at(keysOf(pay).size()).text(4, 27, 25);
}

// The payoff one cent less, as typed: "19369.43" for "19369.44".
std::string oneCentLess(const std::string& typed) {
    return (Cents::fromShown(typed) - Cents::fromShown("0.01")).shown();
}

class PayoffOfTypedLoans : public ::testing::Test {
protected:
    PayoffOfTypedLoans() {
        barn.type(kBarnHistory);
        car.type(kCarHistory);
    }
    TaskResult payoff(const TypedLoan& loan, const std::string& date, const std::string& through = {}) const {
        return loanPayoff(loan.folder(), payoffRequest(loan.name(), date, through));
    }

    TypedLoan barn{kBarn};
    TypedLoan car{kCar};
};

// The payoff typed into PAY EXTRA on the payment screen, dated the day it was worked for, leaves
// the summary showing a zero balance; one cent less leaves 0.01. The balance it is worked from,
// the interest the payment carries (one month's at 6.5 % on 19115.90 for BARN; 26 days' at
// 6.25 % on 8997.66 for CAR) and the escrow are the payment's own.
TEST_F(PayoffOfTypedLoans, ThePayoffTypedOnThePaymentScreenLeavesTheSummaryAtZero) {
    struct Case {
        const TypedLoan& loan;
        LoanKind kind;
        std::string date;
        std::string row;
        std::string balanceShown;
    };
    const std::vector<Case> cases = {
        {barn, LoanKind::Monthly, "2019-06-20", "2019-06-20,19369.44,19115.90,103.54,150.00,0.00",
         "BALANCE              0.00"},
        {barn, LoanKind::Monthly, "2020-04-30", "2020-04-30,19369.44,19115.90,103.54,150.00,0.00",
         "BALANCE              0.00"},
        {car, LoanKind::Daily, "2021-04-10", "2021-04-10,9062.72,8997.66,40.06,25.00,1.54", "BALANCE              0.00"},
        // Less than half a cent below 0, the least that 9027.28 does not leave at 0.01.
        {car, LoanKind::Daily, "2021-03-18", "2021-03-18,9027.29,8997.66,4.62,25.00,1.54", "BALANCE             -0.00"},
        {car, LoanKind::Daily, "2021-03-15", "2021-03-15,9022.66,8997.66,0.00,25.00,1.54", "BALANCE              0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loan.name() + " " + c.date);
        const TaskResult result = payoff(c.loan, c.date);
        ASSERT_EQ(result.exitStatus, 0) << result.standardError;
        EXPECT_EQ(result.standardError, "");
        EXPECT_EQ(result.standardOutput, kHeader + c.row + "\r\n");

        const std::string amount = readCsv(result.standardOutput).at(1).at(1);
        const LoanEntry loan{c.loan.name(), c.kind};
        EXPECT_EQ(balanceShownAfterTyping(loan, c.loan.bytes(), amount, c.date), c.balanceShown);
        EXPECT_EQ(balanceShownAfterTyping(loan, c.loan.bytes(), oneCentLess(amount), c.date), "BALANCE              0.01");
    }
}

// The singles of two whole cents in a row lie a little more than a cent apart now and then: on
// 2021-04-15 CAR's balance goes from 0.01 at 9070.42 to -0.01 at 9070.43, and no amount typed
// leaves it at zero. That day's payoff is the cent over, told once on standard error; status 0.
TEST_F(PayoffOfTypedLoans, ADayOnWhichNoWholeCentLeavesZeroIsPaidOffByTheCentOver) {
    const LoanEntry loan{car.name(), LoanKind::Daily};
    EXPECT_EQ(balanceShownAfterTyping(loan, car.bytes(), "9070.42", "2021-04-15"), "BALANCE              0.01");
    EXPECT_EQ(balanceShownAfterTyping(loan, car.bytes(), "9070.43", "2021-04-15"), "BALANCE             -0.01");

    const std::string why = "pennywardston: CAR.DLY: the payoff on 2021-04-15, 9070.43, leaves -0.01: no amount in "
                            "whole cents leaves 0.00 (one cent less leaves 0.01)\n";
    const TaskResult day = payoff(car, "2021-04-15");
    EXPECT_EQ(day.exitStatus, 0);
    EXPECT_EQ(day.standardOutput, kHeader + "2021-04-15,9070.43,8997.66,47.76,25.00,1.54\r\n");
    EXPECT_EQ(day.standardError, why);

    const TaskResult table = payoff(car, "2021-04-14", "2021-04-16");
    EXPECT_EQ(table.exitStatus, 0);
    EXPECT_EQ(table.standardOutput, kHeader +
                                        "2021-04-14,9068.88,8997.66,46.22,25.00,1.54\r\n"
                                        "2021-04-15,9070.43,8997.66,47.76,25.00,1.54\r\n"
                                        "2021-04-16,9071.97,8997.66,49.30,25.00,1.54\r\n");
    EXPECT_EQ(table.standardError, why);
    // Told for the first such day of a table, whatever days of the same kind follow.
    const TaskResult year = payoff(car, "2021-04-15", "2022-02-28");
    EXPECT_EQ(year.exitStatus, 0);
    EXPECT_EQ(year.standardError, why);
}

// A daily loan's per-diem is one day's interest by the daily rule at the balance: (1 / 365) x
// (6.25 / 100) x 8997.66..., and each day of the table adds it to the payoff, to the cent. The
// table is the README's example.
TEST_F(PayoffOfTypedLoans, ADailyLoansTableGrowsByItsPerDiem) {
    const TaskResult table = payoff(car, "2021-03-15", "2021-03-18");
    ASSERT_EQ(table.exitStatus, 0) << table.standardError;
    EXPECT_EQ(table.standardOutput, kHeader +
                                        "2021-03-15,9022.66,8997.66,0.00,25.00,1.54\r\n"
                                        "2021-03-16,9024.20,8997.66,1.54,25.00,1.54\r\n"
                                        "2021-03-17,9025.74,8997.66,3.08,25.00,1.54\r\n"
                                        "2021-03-18,9027.29,8997.66,4.62,25.00,1.54\r\n");

    const double balance = recordIn(car.bytes(), 8).balance;
    const auto oneDay = static_cast<float>(static_cast<Extended>(1) / static_cast<Extended>(365.0f) *
                                           (static_cast<Extended>(6.25f) / static_cast<Extended>(100.0f)) * balance);
    EXPECT_EQ(PictureFormat::format("######.##", oneDay), "     1.54");
    const std::vector<CsvRecord> rows = readCsv(table.standardOutput);
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i][5], "1.54");
    for (std::size_t i = 2; i < rows.size(); ++i) {
        const Cents step = Cents::fromShown(rows[i][1]) - Cents::fromShown(rows[i - 1][1]);
        EXPECT_TRUE(step == Cents::fromShown("1.54") || step == Cents::fromShown("1.55")) << rows[i][0];
    }
}

// A monthly loan's interest is the month's whatever the day: every day of its table is the same
// payoff, and its per-diem is 0.00.
TEST_F(PayoffOfTypedLoans, AMonthlyLoansTableHoldsOneFigureOnEveryDay) {
    const TaskResult table = payoff(barn, "2019-12-30", "2020-01-02");
    ASSERT_EQ(table.exitStatus, 0) << table.standardError;
    EXPECT_EQ(table.standardOutput, kHeader +
                                        "2019-12-30,19369.44,19115.90,103.54,150.00,0.00\r\n"
                                        "2019-12-31,19369.44,19115.90,103.54,150.00,0.00\r\n"
                                        "2020-01-01,19369.44,19115.90,103.54,150.00,0.00\r\n"
                                        "2020-01-02,19369.44,19115.90,103.54,150.00,0.00\r\n");
}

TEST_F(PayoffOfTypedLoans, DatesThePaymentScreenWouldNotTakeAreRefusedNamingTheRule) {
    struct Case {
        std::string date;
        std::string through;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"2019-05-19", "", "BARN.MLY: 2019-05-19 is before the last payment (2019-05-20); a payoff is posted on it or later"},
        {"2019-05-01", "2019-06-01",
         "BARN.MLY: 2019-05-01 is before the last payment (2019-05-20); a payoff is posted on it or later"},
        {"2020-05-01", "",
         "BARN.MLY: 2020-05-01 is past the dates the payment screen takes after the last payment (2019-05-20): up to "
         "2020-04-30, the end of the twelfth month"},
        {"2020-04-01", "2020-05-01",
         "BARN.MLY: 2020-05-01 is past the dates the payment screen takes after the last payment (2019-05-20): up to "
         "2020-04-30, the end of the twelfth month"},
        {"2019-06-20", "2019-06-19", "BARN.MLY: --through 2019-06-19 is before the payoff date 2019-06-20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date + " " + c.through);
        const TaskResult refused = payoff(barn, c.date, c.through);
        EXPECT_EQ(refused.exitStatus, 2);
        EXPECT_EQ(refused.standardOutput, "");
        EXPECT_EQ(refused.standardError, "pennywardston: " + c.refusal + "\n");
    }
}

// The days taken run from the last payment, a first payment too, to the end of the twelfth
// month: December of the same year from January. A file one payment short of full still takes
// its payoff.
TEST(LoanPayoff, TheDaysTakenRunFromTheLastPaymentToTheEndOfTheTwelfthMonth) {
    TempFolder folder;
    writeLoan(folder, LoanTerms{.name = "JAN"});
    writeLoan(folder, LoanTerms{.name = "ONCE"}, 1);
    writeLoan(folder, LoanTerms{.name = "NEAR", .originYear = 1980}, kMostPayments - 1, 1.0);
    EXPECT_EQ(loanPayoff(folder.handle(), payoffRequest("JAN", "2010-12-31")).exitStatus, 0);
    const TaskResult late = loanPayoff(folder.handle(), payoffRequest("JAN", "2011-01-01"));
    EXPECT_EQ(late.exitStatus, 2);
    EXPECT_EQ(late.standardError, "pennywardston: JAN.MLY: 2011-01-01 is past the dates the payment screen takes after "
                                  "the origination (2010-01-15): up to 2010-12-31, the end of the twelfth month\n");
    const TaskResult early = loanPayoff(folder.handle(), payoffRequest("ONCE", "2010-02-14"));
    EXPECT_EQ(early.exitStatus, 2);
    EXPECT_EQ(early.standardError, "pennywardston: ONCE.MLY: 2010-02-14 is before the last payment (2010-02-15); a payoff "
                                   "is posted on it or later\n");
    const TaskResult near = loanPayoff(folder.handle(), payoffRequest("NEAR", "2021-06-15"));
    EXPECT_EQ(near.exitStatus, 0) << near.standardError;
}

// A loan without payments is worked from its origination, the first day the payment screen takes.
TEST(LoanPayoff, ALoanWithoutPaymentsIsPaidOffFromItsOrigination) {
    TempFolder folder;
    writeLoan(folder, kBarn);
    EXPECT_EQ(loanPayoff(folder.handle(), payoffRequest("BARN", "2019-04-15")).standardOutput,
              kHeader + "2019-04-15,20258.33,20000.00,108.33,150.00,0.00\r\n");
    const TaskResult early = loanPayoff(folder.handle(), payoffRequest("BARN", "2019-03-14"));
    EXPECT_EQ(early.exitStatus, 2);
    EXPECT_EQ(early.standardError, "pennywardston: BARN.MLY: 2019-03-14 is before the origination (2019-03-15); a payoff "
                                   "is posted on it or later\n");
    EXPECT_EQ(loanPayoff(folder.handle(), payoffRequest("BARN", "2020-02-29")).exitStatus, 0);
    EXPECT_EQ(loanPayoff(folder.handle(), payoffRequest("BARN", "2020-03-01")).exitStatus, 2);
}

// What the payment screen cannot post in one payment is worked all the same and told; a loan
// that is not there to pay off is refused.
TEST(LoanPayoff, APayoffThePaymentScreenCannotPostIsWorkedAndTold) {
    struct Case {
        const char* what;
        LoanTerms terms;
        int payments;
        double principal;
        int status;
        std::string row;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"more than the field takes", {.name = "BIG", .balance = 99700.0, .rate = 6.0f, .escrow = 0.0f}, 0, 0.0, 0,
         "2010-02-15,100198.50,99700.00,498.50,0.00,0.00",
         "BIG.MLY: the payoff on 2010-02-15, 100198.50, is more than 99999.99, the most the payment screen takes in "
         "one payment"},
        {"below the minimum payment", {.name = "SMALL", .balance = 500.0, .rate = 6.0f, .escrow = 0.0f}, 0, 0.0, 0,
         "2010-02-15,502.50,500.00,2.50,0.00,0.00",
         "SMALL.MLY: the payoff on 2010-02-15, 502.50, is below the minimum payment 800.00, the least PAY EXTRA takes "
         "(MINIMUM PAYMENT pays past 0)"},
        {"paid off", {.name = "DONE", .balance = 500.0}, 1, 500.0, 1, "",
         "DONE.MLY: the balance is already 0.00; there is nothing to pay off"},
        {"paid past 0", {.name = "OVER", .balance = 500.0}, 1, 512.34, 1, "",
         "OVER.MLY: the balance is already -12.34; there is nothing to pay off"},
        {"a full file", {.name = "FULL", .originYear = 1980}, kMostPayments, 1.0, 1, "",
         "FULL.MLY: the file is full (498 payments); the payment screen takes no more"},
        // Damaged files: a balance past any payoff, and a negative escrow that owes more than the
        // balance, which no payment at all leaves at zero (never a payoff of 0.00, status 0).
        {"a balance past any payoff", {.name = "HUGE", .balance = 1.0e12, .escrow = 0.0f}, 0, 0.0, 1, "",
         "HUGE.MLY: no payoff can be worked for a balance of 1000000000000.00 and an escrow of 0.00"},
        {"a negative escrow", {.name = "ODD", .balance = 100.0, .rate = 0.0f, .escrow = -300.0f}, 0, 0.0, 1, "",
         "ODD.MLY: no payoff can be worked for a balance of 100.00 and an escrow of -300.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        writeLoan(folder, c.terms, c.payments, c.principal);
        const std::string date = c.payments == 0 ? "2010-02-15" : "2010-03-01";
        const TaskResult result = loanPayoff(folder.handle(), payoffRequest(c.terms.name, date));
        EXPECT_EQ(result.exitStatus, c.status);
        EXPECT_EQ(result.standardOutput, c.row.empty() ? "" : kHeader + c.row + "\r\n");
        EXPECT_EQ(result.standardError, "pennywardston: " + c.said + "\n");
        // Over several days it is told once, for the first of them.
        if (c.status != 0) continue;
        const TaskResult days = loanPayoff(folder.handle(), payoffRequest(c.terms.name, date, "2010-02-17"));
        EXPECT_EQ(days.exitStatus, 0);
        EXPECT_EQ(std::ranges::count(days.standardOutput, '\n'), 4);
        EXPECT_EQ(days.standardError, "pennywardston: " + c.said + "\n");
    }

    TempFolder folder;
    // Past 131072.00 the singles of whole cents lie more than a cent apart: the table gives the
    // cents typed, the figure its note names, which the row's own figures add up to (the single
    // that 300403.42 is held as would show 300403.44).
    const LoanTerms mortgage{.name = "MORT", .kind = LoanKind::Daily, .originMonthDay = 101, .originYear = 2020,
                             .balance = 300000.0, .rate = 6.5f, .escrow = 350.0f, .minimumPayment = 2500.0f};
    writeLoan(folder, mortgage, 0);
    const TaskResult large = loanPayoff(folder.handle(), payoffRequest("MORT", "2020-01-02"));
    EXPECT_EQ(large.exitStatus, 0);
    EXPECT_EQ(large.standardOutput, kHeader + "2020-01-02,300403.42,300000.00,53.42,350.00,53.42\r\n");
    EXPECT_NE(large.standardError.find("the payoff on 2020-01-02, 300403.42, "), std::string::npos) << large.standardError;

    folder.writeFile("BOAT.MLY", "not a loan file");
    const TaskResult damaged = loanPayoff(folder.handle(), payoffRequest("BOAT", "2010-02-15"));
    EXPECT_EQ(damaged.exitStatus, 1);
    EXPECT_EQ(damaged.standardError, "pennywardston: BOAT.MLY: not a loan file (15 bytes; a loan file has 12000)\n");
    const TaskResult missing = loanPayoff(folder.handle(), payoffRequest("CAR", "2010-02-15"));
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(missing.standardError, "pennywardston: CAR: no such loan in " + folder.path().string() + "\n");
}

}  // namespace
}  // namespace pennywardston
