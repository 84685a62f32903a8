/*
 * Runs reconcileLoan on loans typed from histories and compares exit status, standard output and
 * standard error with exact expected text. A ReconciledLoan types a history, exports it and keeps
 * the export as records; tests alter a copy of those records, or write CSV text by hand, and pass
 * it in as the lender's statement. Status 0 stands for agreement, 1 for a difference or an
 * unreadable loan, and 2 for an unreadable statement. The export doubles as the source of "our"
 * figures, so it has to be taken after the typing and left unaltered.
 */
#include "tasks/loan_reconcile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cents.h"
#include "tasks/loan_export.h"
#include "tasks/typed_history.h"
#include "support/csv_reader.h"
#include "support/loan_files.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using namespace testing;

// Positions of the fields in an exported row. Rows are indexed by number and not looked up by
// header, so the order here must stay that of the export's columns.
enum Column { kNumber, kDate, kPayment, kPrincipal, kInterest, kEscrow, kBalance, kRate };

// Writes the fields without quotes, so a field must not hold a comma: it would be read back as
// two.
std::string csvOf(const std::vector<CsvRecord>& records) {
    std::string csv;
    for (const CsvRecord& record : records) {
        // The comma goes before each field but the first, so empty fields keep their place: a row
        // of "", 2019-12-01, 500.00 and five more empty fields becomes ",2019-12-01,500.00,,,,,".
        for (std::size_t i = 0; i < record.size(); ++i) csv += (i > 0 ? "," : "") + record[i];
        csv += "\r\n";
    }
    return csv;
}

// A loan typed on the screens, and its own export: the statement a lender who agrees would send.
struct ReconciledLoan {
    explicit ReconciledLoan(const LoanHistory& history) : typed(history.terms) {
        // The steps are typed before the export runs. That is why statement is assigned in the
        // body: set in the initialiser list, it would hold the loan without its payments.
        typed.type(history.steps);
        statement = readCsv(exportLoan(typed.folder(), typed.name(), ExportedReport::Payments).standardOutput);
    }

    TaskResult reconcile(const std::string& csv, const ColumnNames& columns = {}) const {
        // The statement goes in as text, and "lender.csv" is the name that messages give it.
        // Options other than the columns keep their defaults, so a test that needs a period calls
        // reconcileLoan itself.
        return reconcileLoan(typed.folder(), typed.name(), "lender.csv", csv, {.columns = columns});
    }
    TaskResult reconcile(const std::vector<CsvRecord>& records) const { return reconcile(csvOf(records)); }

    // The balance after the last payment as the export writes it.
    const std::string& lastBalance() const { return statement.back()[kBalance]; }
    // Without payments the last record is the opening row, so callers check for an empty history
    // before they use this as a payment's date.
    const std::string& lastDate() const { return statement.back()[kDate]; }

    TypedLoan typed;
    std::vector<CsvRecord> statement;  // header, opening row, one row a payment
};

TEST(LoanReconcile, ALoanAgreesWithItsOwnExport) {
    for (const LoanHistory& history : variedHistories()) {
        SCOPED_TRACE(history.what);
        const ReconciledLoan loan(history);
        // Taken before the run and compared afterwards, to show that reconciling leaves the loan's
        // file byte for byte as it was.
        const std::string before = loan.typed.bytes();
        const TaskResult result = loan.reconcile(loan.statement);
        EXPECT_EQ(result.standardError, "");
        EXPECT_EQ(result.exitStatus, 0);
        const std::string rows = std::to_string(history.steps.size());
        // The singular is for exactly one row; an empty history expects "0 of 0 rows agree".
        const std::string agree = history.steps.size() == 1 ? " row agrees" : " rows agree";
        // For an empty history the whole line ends "; no difference; no payment matched", since
        // there is no payment after which to give a balance.
        EXPECT_EQ(result.standardOutput,
                  history.terms.fileName() + " against lender.csv: " + rows + " of " + rows + agree + "; no difference" +
                      (history.steps.empty() ? "; no payment matched"
                                             : "; balance after " + loan.lastDate() + ": lender " + loan.lastBalance() +
                                                   ", ours " + loan.lastBalance()) +
                      "\n");
        EXPECT_EQ(loan.typed.bytes(), before);
        // The loan's file must be the only name in the folder, so neither the export nor the
        // reconciliation may leave a file behind.
        EXPECT_EQ(loan.typed.vc.folder.names(), std::vector<std::string>{history.terms.fileName()});
    }
}

// One difference planted in the loan's own export at a time: each is found and named, the
// status 1.
TEST(LoanReconcile, APlantedDifferenceIsFoundAndNamed) {
    const ReconciledLoan house({"house", kHouse, kHouseHistory});
    const std::vector<CsvRecord>& own = house.statement;
    // Rows: 0 the header, 1 the opening row, 1 + k payment k.
    const CsvRecord& third = own[1 + 3];
    // Fits the cases that leave the last payment's row alone, where both sides show the same
    // closing balance.
    const std::string summaryEnd = "; balance after 2020-03-15: lender " + house.lastBalance() + ", ours " + house.lastBalance() + "\n";

    struct Case {
        const char* what;
        std::vector<CsvRecord> statement;
        std::string output;
    };
    std::vector<Case> cases;
    {
        // Each case starts from a fresh copy, so differences do not pile up from one case to the
        // next.
        std::vector<CsvRecord> statement = own;
        CsvRecord& row = statement[1 + 3];
        // The sum is done in Cents and written back as text, which keeps it exact. The principal
        // and balance stay as they were, and one line of output is expected because columns are
        // compared one by one.
        row[kInterest] = (Cents::fromShown(third[kInterest]) + Cents::fromShown("0.01")).shown();
        cases.push_back({"a cent of interest", statement,
                         "2019-06-14 interest: lender " + row[kInterest] + ", ours " + third[kInterest] +
                             ", difference +0.01\nHOUSE.MLY against lender.csv: 9 of 10 rows agree; first difference "
                             "2019-06-14 interest" +
                             summaryEnd});
    }
    {
        std::vector<CsvRecord> statement = own;
        // Four days late, the row must still be paired with the payment of 2019-08-15. The
        // difference is lender minus ours, 19 - 15 = +4 days, and the line is headed by the
        // lender's date.
        statement[1 + 5][kDate] = "2019-08-19";
        cases.push_back({"a late posting", statement,
                         "2019-08-19 date: lender 2019-08-19, ours 2019-08-15, difference +4 days\nHOUSE.MLY against "
                         "lender.csv: 9 of 10 rows agree; first difference 2019-08-19 date" +
                             summaryEnd});
    }
    {
        std::vector<CsvRecord> statement = own;
        // The same pairing in the other direction: 12 - 15 = -3 days.
        statement[1 + 5][kDate] = "2019-08-12";
        cases.push_back({"an early posting", statement,
                         "2019-08-12 date: lender 2019-08-12, ours 2019-08-15, difference -3 days\nHOUSE.MLY against "
                         "lender.csv: 9 of 10 rows agree; first difference 2019-08-12 date" +
                             summaryEnd});
    }
    {
        std::vector<CsvRecord> statement = own;
        // Index 7 is payment 6. Nine rows remain and all nine agree, so the total counts statement
        // rows and not payments; the gap must not shift the pairing of the later rows.
        statement.erase(statement.begin() + 1 + 6);
        cases.push_back({"a missing payment", statement,
                         "2019-09-15 payment 6: no statement row\nHOUSE.MLY against lender.csv: 9 of 9 rows agree, 1 "
                         "payment without a row; first difference 2019-09-15 no statement row" +
                             summaryEnd});
    }
    {
        std::vector<CsvRecord> statement = own;
        statement.insert(statement.begin() + 1 + 8, CsvRecord{"", "2019-12-01", "500.00", "", "", "", "", ""});
        cases.push_back({"an extra payment", statement,
                         "2019-12-01 line 10: no recorded payment\nHOUSE.MLY against lender.csv: 10 of 11 rows agree, 1 "
                         "row without a payment; first difference 2019-12-01 no recorded payment" +
                             summaryEnd});
    }
    {
        // Half a cent is no difference; more is.
        std::vector<CsvRecord> statement = own;
        // A further digit 5 after the two decimals adds half a cent, as 210.00 would become
        // 210.005. No difference line is expected for it, yet the summary repeats the lender's
        // figure as sent, so summaryEnd does not fit here.
        statement.back()[kBalance] = house.lastBalance() + "5";
        // 210.0051 - 210.00 = 0.0051, just over the half cent of 0.005, so this one is reported.
        statement[1 + 1][kEscrow] = "210.0051";
        cases.push_back({"half a cent and more", statement,
                         "2019-04-15 escrow: lender 210.0051, ours 210.00, difference +0.0051\nHOUSE.MLY against "
                         "lender.csv: 9 of 10 rows agree; first difference 2019-04-15 escrow; balance after 2020-03-15: "
                         "lender " + house.lastBalance() + "5, ours " + house.lastBalance() + "\n"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TaskResult result = house.reconcile(c.statement);
        EXPECT_EQ(result.standardError, "");
        EXPECT_EQ(result.standardOutput, c.output);
        EXPECT_EQ(result.exitStatus, 1);
    }
}

// A daily loan's lender who posts a payment late works out more interest on it: both the date
// and the figures that follow from it differ, in the order of the dates.
TEST(LoanReconcile, ALatePostingOfADailyLoanShowsItsDateAndItsFigures) {
    const ReconciledLoan car({"car", kCar, kCarHistory});
    std::vector<CsvRecord> statement = car.statement;
    // Payment 2, recorded on 3 August after 33 days, posted by the lender on the 5th after 35.
    statement[1 + 2][kDate] = "2020-08-05";
    // Only the date and the interest are changed; the other columns stay as exported, so exactly
    // two difference lines are expected, the date first.
    statement[1 + 2][kInterest] = "83.96";
    const std::string& ours = car.statement[1 + 2][kInterest];
    const TaskResult result = car.reconcile(statement);
    EXPECT_EQ(result.exitStatus, 1);
    // Compares only what comes before the summary line. Should "CAR.DLY against" be absent, find
    // returns npos and the whole output is compared.
    EXPECT_EQ(result.standardOutput.substr(0, result.standardOutput.find("CAR.DLY against")),
              "2020-08-05 date: lender 2020-08-05, ours 2020-08-03, difference +2 days\n"
              "2020-08-05 interest: lender 83.96, ours " + ours + ", difference +" +
                  (Cents::fromShown("83.96") - Cents::fromShown(ours)).shown() + "\n");
}

// What a lender sends: its own headers, American dates, dollars, and only some of the figures.
TEST(LoanReconcile, ALendersStatementIsReadByItsHeaders) {
    const ReconciledLoan house({"house", kHouse, kHouseHistory});
    std::string csv = "Posted Date,Principal,Interest,Escrow Amount,Principal Balance\n";
    // Starts at payment 1, so the opening row at index 1 is not part of the lender's text.
    for (std::size_t k = 1; k <= kHouseHistory.size(); ++k) {
        const CsvRecord& row = house.statement[1 + k];
        const std::string& date = row[kDate];
        // Turns 2019-04-15 into 04/15/2019. Principal is quoted with a dollar sign, escrow has the
        // sign without quotes, and interest and balance are bare, so one statement covers each
        // form.
        csv += date.substr(5, 2) + "/" + date.substr(8, 2) + "/" + date.substr(0, 4) + ",\"$" + row[kPrincipal] + "\"," +
               row[kInterest] + ",$" + row[kEscrow] + "," + row[kBalance] + "\n";
    }
    const TaskResult result = house.reconcile(csv);
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardOutput, "HOUSE.MLY against lender.csv: 10 of 10 rows agree; no difference; balance after "
                                     "2020-03-15: lender " + house.lastBalance() + ", ours " + house.lastBalance() + "\n");

    // The loan named in any case.
    EXPECT_EQ(reconcileLoan(house.typed.folder(), "house", "lender.csv", csv, {}).standardOutput, result.standardOutput);

    // Without a balance column the lender's balance is not given.
    const TaskResult payments = house.reconcile("date,payment\r\n2019-04-15,1200.00\r\n");
    // The period is taken from the statement's own dates, here the single day 2019-04-15. The
    // other nine payments are therefore outside it rather than missing, and the status stays 0.
    EXPECT_EQ(payments.exitStatus, 0);
    EXPECT_EQ(payments.standardOutput,
              "HOUSE.MLY against lender.csv: 1 of 1 row agrees, 9 payments outside the statement's dates; no difference; "
              "balance after 2019-04-15: lender not given, ours " + house.statement[2][kBalance] + "\n");
}

// A lender's statement of August and September: held against the payments of its own period.
TEST(LoanReconcile, AStatementOfOnePeriodIsHeldAgainstThePaymentsOfItsDates) {
    const ReconciledLoan house({"house", kHouse, kHouseHistory});
    // Rows: 0 the header, 1 the opening row, 1 + k payment k (5 is 2019-08-15, 6 2019-09-15).
    const std::vector<CsvRecord> own = house.statement;
    // The header has to come first, since the columns are found by it. The opening row is left
    // out.
    const std::vector<CsvRecord> augustAndSeptember = {own[0], own[1 + 5], own[1 + 6]};
    const std::string balance = own[1 + 6][kBalance];

    const TaskResult agrees = house.reconcile(augustAndSeptember);
    EXPECT_EQ(agrees.exitStatus, 0);
    EXPECT_EQ(agrees.standardOutput, "HOUSE.MLY against lender.csv: 2 of 2 rows agree, 8 payments outside the statement's "
                                     "dates; no difference; balance after 2019-09-15: lender " + balance + ", ours " +
                                         balance + "\n");

    // The period given outright: September's payment has no row, and the rows outside are counted.
    ReconcileOptions august;
    // The fields are month, day, year, so the period runs from 1 August to 30 September 2019 and
    // takes in payments 5 and 6.
    august.from = CalendarDate{8, 1, 2019};
    august.to = CalendarDate{9, 30, 2019};
    // Payment 4's row falls before the period and is only counted. Payment 5 agrees and payment 6
    // has no row, which alone makes the status 1; the other 10 - 2 = 8 payments are outside.
    const std::vector<CsvRecord> julyAndAugust = {own[0], own[1 + 4], own[1 + 5]};
    const TaskResult given = reconcileLoan(house.typed.folder(), "HOUSE", "lender.csv", csvOf(julyAndAugust), august);
    EXPECT_EQ(given.exitStatus, 1);
    EXPECT_EQ(given.standardOutput,
              "2019-09-15 payment 6: no statement row\nHOUSE.MLY against lender.csv: 1 of 1 row agrees, 1 payment "
              "without a row, 8 payments outside the dates given, 1 row outside the dates given; first difference "
              "2019-09-15 no statement row; balance after 2019-08-15: lender " + own[1 + 5][kBalance] + ", ours " +
                  own[1 + 5][kBalance] + "\n");

    // Rows that are no payments are left out, listed and counted; they change nothing else.
    std::vector<CsvRecord> withDisbursement = augustAndSeptember;
    withDisbursement.insert(withDisbursement.begin() + 2, CsvRecord{"", "2019-08-20", "-1850.00", "", "", "", "", ""});
    const TaskResult leftOut = house.reconcile(withDisbursement);
    EXPECT_EQ(leftOut.exitStatus, 0);
    // The notice goes to standard error while the status remains 0, so text there does not by
    // itself mean failure.
    EXPECT_EQ(leftOut.standardError, "pennywardston: lender.csv: line 3: 2019-08-20 -1850.00 is not a payment; left out\n");
    EXPECT_EQ(leftOut.standardOutput, "HOUSE.MLY against lender.csv: 2 of 2 rows agree, 8 payments outside the "
                                      "statement's dates, 1 row not a payment; no difference; balance after 2019-09-15: "
                                      "lender " + balance + ", ours " + balance + "\n");
}

// Two payments on one day are paired with the statement's rows of that day by their figures,
// whichever order either lists them in.
TEST(LoanReconcile, TwoPaymentsOnOneDateArePairedByTheirFigures) {
    const std::vector<HistoryStep> twoOnADay = {{"2019-04-15", ""}, {"2019-05-15", ""}, {"2019-05-15", "1200.00"}};
    const ReconciledLoan house({"two on a day", kHouse, twoOnADay});
    const std::vector<CsvRecord>& own = house.statement;
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "the statement lists 1200.00 first" : "in the loan's order");
        std::vector<CsvRecord> statement = own;
        // Swaps the two rows of 2019-05-15. The expected text is the same either way, so the
        // closing balance must be that of the loan's last payment even when its row is no longer
        // the last one.
        if (swapped) std::swap(statement[1 + 2], statement[1 + 3]);
        const TaskResult result = house.reconcile(statement);
        EXPECT_EQ(result.exitStatus, 0) << result.standardOutput;
        EXPECT_EQ(result.standardOutput, "HOUSE.MLY against lender.csv: 3 of 3 rows agree; no difference; balance after "
                                         "2019-05-15: lender " + house.lastBalance() + ", ours " + house.lastBalance() + "\n");
    }
    // With payments only, the rows of the day pair by amount.
    const TaskResult amounts = house.reconcile("date,payment\r\n2019-05-15,1200.00\r\n2019-05-15,1050.00\r\n");
    // For both rows to agree, the payment typed with an empty amount has to pair with 1050.00,
    // although the statement lists it second.
    EXPECT_EQ(amounts.exitStatus, 0) << amounts.standardOutput;
}

// A file that cannot be read is status 2, with its line; a loan that cannot be read status 1.
TEST(LoanReconcile, AFileThatCannotBeReadIsStatus2WithItsLine) {
    const ReconciledLoan house({"house", kHouse, kHouseHistory});
    struct Case {
        std::string csv;
        std::string error;  // after "pennywardston: lender.csv: "
    };
    const std::vector<Case> cases = {
        {"date,interest\r\n2019-04-15,7x3.40\r\n", "line 2: interest 7x3.40 is not an amount"},
        {"date,interest\r\n2019-04-15,723.4000001\r\n", "line 2: interest 723.4000001 is not an amount"},
        {"date,balance\r\n2019-04-15,1,000.00\r\n", "line 2: 3 fields where the header has 2 (a figure written with a comma must be in quotes)"},
        {"date,balance\r\n2019-04-31,1.00\r\n", "line 2: date 2019-04-31 is not a date (YYYY-MM-DD, MM/DD/YYYY, MM/DD/YY or Apr 15, 2019)"},
        {"date,rate\r\n2019-04-15,7.250\r\n",
         "line 1: no column to compare (headed payment, principal, interest, escrow or balance, or another name of one of "
         "these)"},
        {"when,payment\r\n2019-04-15,1200.00\r\n",
         "line 1: no date column (headed date, transaction date, posted date, posting date, payment date or effective "
         "date; or name it with --columns date=HEADER)"},
        {"date,payment\r\n\"2019-04-15,1200.00\r\n", "line 2: a quoted field is not closed"},
        {"", "no header row (a line that names the columns, e.g. date,payment)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        const TaskResult result = house.reconcile(c.csv);
        EXPECT_EQ(result.exitStatus, 2);
        // Nothing is printed for a statement that fails, not even a partial comparison.
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError, "pennywardston: lender.csv: " + c.error + "\n");
    }

    TempFolder folder;
    // The payment's month-day 1305 would be month 13, day 5, so the loan itself cannot be read. It
    // is the first record after the header, which the message calls record 1.
    writeLoan(folder, "BAD.MLY", headerRecord(1215, 1989, 150.0f),
              {paymentRecord(1305, 1990, 500.0, 9.5f, 50.0f, 150.0f), stateRecord(400.0, 9.5f, 50.0f)});
    // A well-formed statement, so the two failures below can come only from the loan.
    const std::string csv = "date,payment\r\n2019-04-15,1200.00\r\n";
    const TaskResult damaged = reconcileLoan(folder.handle(), "BAD", "lender.csv", csv, {});
    EXPECT_EQ(damaged.exitStatus, 1);
    EXPECT_EQ(damaged.standardError, "pennywardston: BAD.MLY: record 1 holds no real date (month-day 1305, year 1990)\n");
    // This folder holds only BAD.MLY; the house loan typed above lives in a folder of its own, so
    // the name is not found here.
    const TaskResult unknown = reconcileLoan(folder.handle(), "HOUSE", "lender.csv", csv, {});
    EXPECT_EQ(unknown.exitStatus, 1);
    EXPECT_EQ(unknown.standardError, "pennywardston: HOUSE: no such loan in " + folder.path().string() + "\n");
}

}  // namespace
}  // namespace pennywardston
