// The import of a lender's download as it comes: the shapes servicers write, the whole history
// again with a few new payments, rows that are no payments, an escrow the loan holds, and the
// lender's own figures held against the posting's.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/written_date.h"
#include "loan/month_table.h"
#include "tasks/loan_import.h"
#include "tasks/typed_history.h"
#include "support/loan_files.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using namespace testing;

// One row of a download: the payment with the escrow and rate in force for it.
struct DownloadRow {
    CalendarDate date;
    std::string payment;
    std::string escrow;
    std::string rate;
};

// The steps of a history as a lender lists them, the minimum payment written out.
std::vector<DownloadRow> rowsOf(const std::vector<HistoryStep>& steps, const std::string& minimumPayment,
                                std::string escrow, std::string rate) {
    std::vector<DownloadRow> rows;
    for (const HistoryStep& step : steps) {
        // Escrow and rate are carried from row to row: a step that leaves one empty repeats the
        // last value given, starting from the arguments, since a download states both on every
        // row.
        if (!step.escrow.empty()) escrow = step.escrow;
        if (!step.rate.empty()) rate = step.rate;
        rows.push_back({*readWrittenDate(step.date), step.payment.empty() ? minimumPayment : step.payment, escrow, rate});
    }
    return rows;
}

std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }
std::string american(const CalendarDate& date) { return twoDigits(date.month) + "/" + twoDigits(date.day) + "/" + std::to_string(date.year); }
// american gives ten characters for a four-digit year: 04/15/2019 keeps its first six, 04/15/, and
// takes 19 from the year.
std::string americanShort(const CalendarDate& date) { return american(date).substr(0, 6) + std::to_string(date.year).substr(2); }
std::string namedMonth(const CalendarDate& date) {
    return MonthTable().abbreviation(date.month) + " " + std::to_string(date.day) + ", " + std::to_string(date.year);
}
// "$1,234.56" for "1234.56".
std::string dollars(const std::string& amount) {
    std::string whole = amount.substr(0, amount.find('.'));
    const std::string decimals = amount.find('.') == std::string::npos ? ".00" : amount.substr(amount.find('.'));
    // One comma is enough for amounts under a million: 1234.56 has the whole part 1234, longer
    // than three digits, so the comma goes in before the last three and gives $1,234.56, while
    // 210.00 stays $210.00.
    if (whole.size() > 3) whole.insert(whole.size() - 3, ",");
    return "$" + whole + decimals;
}

struct Shape {
    const char* what;
    std::function<std::string(const std::vector<DownloadRow>&)> csv;
};

// The shapes of real downloads, each holding the same payments.
std::vector<Shape> downloadShapes() {
    return {
        {"account lines above the header",
         [](const std::vector<DownloadRow>& rows) {
             // The header is only the fifth line. Above it stand a quoted comma, quotes in the
             // middle of an unquoted field and a blank line, none of which may be taken for the
             // header or upset the reading of the rows.
             std::string csv = "Account Number,0012345678\r\nBorrower,\"SMITH, JANE\"\r\nLoan \"Home\" Mortgage\r\n\r\n"
                               "Transaction Date,Description,Amount,Escrow,Interest Rate\r\n";
             for (const DownloadRow& row : rows)
                 csv += american(row.date) + ",Payment," + row.payment + "," + row.escrow + "," + row.rate + "\r\n";
             return csv;
         }},
        {"newest first",
         [](const std::vector<DownloadRow>& rows) {
             std::string csv = "date,payment,escrow,rate\n";
             // The history is written backwards, so the import has to post the rows from the
             // bottom up to arrive at the typed loan's bytes.
             for (auto row = rows.rbegin(); row != rows.rend(); ++row)
                 csv += isoDate(row->date) + "," + row->payment + "," + row->escrow + "," + row->rate + "\n";
             return csv;
         }},
        {"escrow disbursements and a fee reversal among the payments",
         [](const std::vector<DownloadRow>& rows) {
             std::string csv = "Date,Type,Amount,Escrow,Rate\n";
             for (std::size_t k = 0; k < rows.size(); ++k) {
                 const DownloadRow& row = rows[k];
                 csv += isoDate(row.date) + ",Payment," + row.payment + "," + row.escrow + "," + row.rate + "\n";
                 // Shares the third payment's date. Its negative amount must not be posted, nor
                 // its negative escrow change the escrow of the payments after it.
                 if (k == 2) csv += isoDate(row.date) + ",Escrow Disbursement - County Tax,-1850.00,-1850.00,\n";
                 if (k == 5) csv += isoDate(row.date) + ",Late Fee Reversal,0.00,,\n";
             }
             return csv;
         }},
        {"a trailing comma on every row",
         [](const std::vector<DownloadRow>& rows) {
             // The header names four columns, but each row has five fields, the last one empty.
             std::string csv = "Posted Date,Total Payment,Escrow Amount,Interest Rate\n";
             for (const DownloadRow& row : rows)
                 csv += american(row.date) + "," + row.payment + "," + row.escrow + "," + row.rate + ",\n";
             return csv;
         }},
        {"MM/DD/YY",
         [](const std::vector<DownloadRow>& rows) {
             std::string csv = "Date,Amount,Escrow,Rate\n";
             for (const DownloadRow& row : rows)
                 csv += americanShort(row.date) + "," + row.payment + "," + row.escrow + "," + row.rate + "\n";
             return csv;
         }},
        {"semicolons",
         [](const std::vector<DownloadRow>& rows) {
             std::string csv = "Date;Amount;Escrow;Rate\r\n";
             // With semicolons between the fields, the comma in $1,050.00 needs no quotes, and the
             // percent sign must not spoil the rate.
             for (const DownloadRow& row : rows)
                 csv += isoDate(row.date) + ";" + dollars(row.payment) + ";" + row.escrow + ";" + row.rate + "%\r\n";
             return csv;
         }},
        {"tabs",
         [](const std::vector<DownloadRow>& rows) {
             std::string csv = "Date\tAmount\tEscrow\tRate\tMemo\r\n";
             // The memo puts a comma in every row, so the presence of commas does not show which
             // character separates the fields.
             for (const DownloadRow& row : rows)
                 csv += american(row.date) + "\t" + dollars(row.payment) + "\t" + row.escrow + "\t" + row.rate +
                        "\tthank you, J.\r\n";
             return csv;
         }},
        {"blanks around quotes",
         [](const std::vector<DownloadRow>& rows) {
             std::string csv = "Date, Amount, Escrow, Rate\n";
             // Blanks stand outside the quotes on both sides; the amount needs its quotes because
             // $1,050.00 holds the separator.
             for (const DownloadRow& row : rows)
                 csv += isoDate(row.date) + ", \"" + dollars(row.payment) + "\" , \"" + row.escrow + "\", " + row.rate + "\n";
             return csv;
         }},
        {"Apr 15, 2019",
         [](const std::vector<DownloadRow>& rows) {
             std::string csv = "Effective Date,Payment Amount,Escrow Payment,Interest Rate\n";
             // The date holds a comma itself, as in Apr 15, 2019, so it must be quoted to stay one
             // field.
             for (const DownloadRow& row : rows)
                 csv += "\"" + namedMonth(row.date) + "\"," + row.payment + "," + row.escrow + "," + row.rate + "\n";
             return csv;
         }},
        {"all at once: a servicer's download",
         [](const std::vector<DownloadRow>& rows) {
             // Starts with the UTF-8 byte order mark, two account lines and a blank one. The
             // header ends in a comma and so has seven fields, the last unnamed; the rows below
             // have seven too, with the principal balance left empty.
             std::string csv = "\xEF\xBB\xBF" "Loan Number:,0012345678\r\nProperty:,\"12 Elm St, Springfield\"\r\n\r\n"
                               "Date,Transaction,Amount,Principal Balance,Escrow,Rate,\r\n";
             // Newest first again. The test comes before the decrement, so the unsigned index runs
             // from size minus one down to 0, and an empty list gives no rows.
             for (std::size_t k = rows.size(); k-- > 0;) {
                 const DownloadRow& row = rows[k];
                 if (k == 4) csv += americanShort(row.date) + ",ESCROW DISB HAZARD INS, \"-$1,100.00\" ,,,,\r\n";
                 csv += americanShort(row.date) + ",PAYMENT, \"" + dollars(row.payment) + "\" ,," + row.escrow + "," +
                        row.rate + "%,\r\n";
             }
             return csv;
         }},
    };
}

TEST(DownloadImport, EachShapeOfADownloadPostsTheLoanTypedOnTheScreens) {
    TypedLoan typed(kHouse);
    typed.type(kHouseHistory);
    const std::vector<DownloadRow> rows = rowsOf(kHouseHistory, "1050.00", "210.00", "7.250");
    for (const Shape& shape : downloadShapes()) {
        SCOPED_TRACE(shape.what);
        // A fresh loan for each shape, because payments recorded from the shape before would not
        // be imported again.
        TempFolder folder;
        writeLoan(folder, kHouse);
        const TaskResult result = importPayments(folder.handle(), "HOUSE", "lender.csv", shape.csv(rows), {});
        EXPECT_EQ(result.exitStatus, 0) << result.standardError;
        EXPECT_TRUE(result.standardOutput.starts_with("HOUSE.MLY: imported 10 payments (2019-04-15 to 2020-03-15)"))
            << result.standardOutput;
        EXPECT_TRUE(sameLoanBytes(folder.readFile("HOUSE.MLY"), typed.bytes()));
    }
}

// The whole history again, with three payments the loan does not hold yet: only those are
// posted, and the same file a second time posts nothing.
TEST(DownloadImport, TheWholeHistoryAgainPostsOnlyTheNewPayments) {
    TypedLoan whole(kHouse);
    whole.type(kHouseHistory);
    const std::vector<HistoryStep> first(kHouseHistory.begin(), kHouseHistory.begin() + 7);
    const std::string download = statementOf(kHouseHistory, "1050.00", "210.00", "7.250");

    TypedLoan loan(kHouse);
    loan.type(first);
    const TaskResult result = importPayments(loan.folder(), "HOUSE", "lender.csv", download, {});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    // The ten rows split into seven matched to payments already held and three new ones, so the
    // printed range covers the new ones only.
    EXPECT_EQ(result.standardOutput, "HOUSE.MLY: imported 3 payments (2020-01-01 to 2020-03-15) from lender.csv; balance "
                                     "117507.28; 3 new rows, 7 already recorded, 0 not payments\n");
    EXPECT_TRUE(sameLoanBytes(loan.bytes(), whole.bytes()));

    for (bool dryRun : {true, false}) {
        SCOPED_TRACE(dryRun ? "a dry run" : "the import again");
        const TaskResult again = importPayments(loan.folder(), "HOUSE", "lender.csv", download, {.dryRun = dryRun});
        EXPECT_EQ(again.exitStatus, 0);
        EXPECT_EQ(again.standardError, "");
        EXPECT_EQ(again.standardOutput,
                  dryRun ? "number,date,payment,principal,interest,escrow,balance,rate_percent\r\n"
                         : "HOUSE.MLY: nothing new in lender.csv (10 already recorded, 0 not payments); nothing imported\n");
        EXPECT_TRUE(sameLoanBytes(loan.bytes(), whole.bytes()));
        // names lists everything in the folder, so a temporary or backup file left behind by an
        // import would show here.
        EXPECT_EQ(loan.vc.folder.names(), std::vector<std::string>{"HOUSE.MLY"});
    }
}

// The lender dates its postings a day or two after the day the payment was typed: the rows are
// still the payments the loan holds. The last of them is dated after the loan's last payment.
TEST(DownloadImport, ALendersOwnDatesWithinAWeekAreThePaymentsTheLoanHolds) {
    const std::vector<HistoryStep> first(kHouseHistory.begin(), kHouseHistory.begin() + 7);
    const std::vector<HistoryStep> rest(kHouseHistory.begin() + 7, kHouseHistory.end());
    std::vector<HistoryStep> posted = first;
    for (HistoryStep& step : posted) {
        CalendarDate date = *readWrittenDate(step.date);
        // 2019-04-15 becomes 2019-04-17. The cap at 28 keeps the date valid in every month, and a
        // day above 28 moves back by three at most, still within the seven days the import allows.
        date.day = std::min(date.day + 2, 28);
        step.date = isoDate(date);
    }
    posted.insert(posted.end(), rest.begin(), rest.end());
    TypedLoan whole(kHouse);
    whole.type(kHouseHistory);
    TypedLoan loan(kHouse);
    loan.type(first);

    const TaskResult result = importPayments(loan.folder(), "HOUSE", "lender.csv", statementOf(posted, "1050.00", "210.00", "7.250"), {});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardOutput, "HOUSE.MLY: imported 3 payments (2020-01-01 to 2020-03-15) from lender.csv; balance "
                                     "117507.28; 3 new rows, 7 already recorded, 0 not payments\n");
    // Equal only if the seven payments held keep the dates they were typed with, not the lender's.
    EXPECT_TRUE(sameLoanBytes(loan.bytes(), whole.bytes()));
}

// A row before the loan's last payment that none of its payments accounts for: the file and the
// loan disagree, and nothing is written.
TEST(DownloadImport, ARowBeforeTheLastPaymentThatTheLoanDoesNotHoldIsRefused) {
    TypedLoan loan(kHouse);
    loan.type({kHouseHistory.begin(), kHouseHistory.begin() + 3});
    const std::string before = loan.bytes();
    struct Case {
        std::string csv;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"date,payment\n2019-04-15,1200.00\n2019-05-15,1050.01\n2019-06-14,1234.56\n2019-07-15,1050.00\n",
         "line 3: date 2019-05-15 is before the last payment the loan holds (2019-06-14), and no payment of 1050.01 it "
         "holds is within 7 days of it"},
        {"date,payment\n2019-04-23,1200.00\n",
         "line 2: date 2019-04-23 is before the last payment the loan holds (2019-06-14), and no payment of 1200.00 it "
         "holds is within 7 days of it"},
        {"date,payment\n2019-05-01,1050.00\n",
         "line 2: date 2019-05-01 is before the last payment the loan holds (2019-06-14), and no payment of 1050.00 it "
         "holds is within 7 days of it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        const TaskResult result = importPayments(loan.folder(), "HOUSE", "lender.csv", c.csv, {});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.standardError, "pennywardston: lender.csv: " + c.refusal + "\n");
        EXPECT_TRUE(sameLoanBytes(loan.bytes(), before));
    }
    // A second payment on the day of the last one is new.
    const TaskResult second = importPayments(loan.folder(), "HOUSE", "lender.csv",
                                             "date,payment\n2019-06-14,1234.56\n2019-06-14,1100.00\n", {});
    // The first row matches the payment held. The second has the same date but another amount, and
    // is not before the last payment, so it is posted rather than refused.
    EXPECT_EQ(second.exitStatus, 0) << second.standardError;
    EXPECT_TRUE(second.standardOutput.starts_with("HOUSE.MLY: imported 1 payment (2019-06-14)")) << second.standardOutput;
}

TEST(DownloadImport, DisbursementsAreLeftOutAndListedAndSkipLeavesOutWhatItNames) {
    TypedLoan typed(kHouse);
    typed.type({kHouseHistory.begin(), kHouseHistory.begin() + 3});
    // Two rows here are no payments: the disbursement is known by its negative amount, while the
    // refund is positive and is left out because the skip names it, in lower case though the file
    // writes capitals.
    const std::string csv = "Date,Type,Amount\n04/15/2019,Payment,1200.00\n04/30/2019,Escrow Disbursement,-1850.00\n"
                            "05/15/2019,Payment,1050.00\n05/20/2019,Escrow Refund,25.00\n06/14/2019,Payment,1234.56\n";
    for (bool dryRun : {true, false}) {
        SCOPED_TRACE(dryRun ? "a dry run" : "the import");
        TempFolder folder;
        writeLoan(folder, kHouse);
        const TaskResult result = importPayments(folder.handle(), "HOUSE", "lender.csv", csv,
                                                 {.dryRun = dryRun, .skips = {{"type", "escrow refund"}}});
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.standardError, "pennywardston: lender.csv: line 3: 2019-04-30 -1850.00 is not a payment; left out\n");
        if (!dryRun) {
            // Five rows: three imported, one not a payment, one skipped. After the second payment
            // the balance is 119618.40, and a month's interest at 7.25 percent is 722.69, so
            // 1234.56 less that and 210.00 escrow takes 301.87 off and leaves 119316.53.
            EXPECT_EQ(result.standardOutput, "HOUSE.MLY: imported 3 payments (2019-04-15 to 2019-06-14) from lender.csv; "
                                             "balance 119316.53; 3 new rows, 0 already recorded, 1 not a payment, 1 "
                                             "skipped\n");
            EXPECT_TRUE(sameLoanBytes(folder.readFile("HOUSE.MLY"), typed.bytes()));
        }
    }
}

// A loan made with an escrow of four whole digits: the same escrow in the file is no change; a new
// one is taken as the new loan form takes it; more is refused.
TEST(DownloadImport, AnEscrowTheLoanHoldsIsNoChangeAndANewOneTakesFourDigits) {
    LoanTerms terms = kHouse;
    terms.escrow = 1200.0f;
    // Raised with the escrow so that a payment still covers it and the interest: 1200.00 plus a
    // first interest of 725.00 is 1925.00.
    terms.minimumPayment = 2100.0f;
    TempFolder folder;
    writeLoan(folder, terms);
    const TaskResult same = importPayments(folder.handle(), "HOUSE", "lender.csv",
                                           "date,payment,escrow\n2019-04-15,2100.00,1200.00\n2019-05-15,2100.00,\"$1,200\"\n", {});
    EXPECT_EQ(same.exitStatus, 0) << same.standardError;
    // Record n holds the balance before payment n and the escrow in force, so after two payments
    // record 3 is the one waiting for the third.
    EXPECT_EQ(recordIn(folder.readFile("HOUSE.MLY"), 3).escrow, 1200.0f);

    const TaskResult raised = importPayments(folder.handle(), "HOUSE", "lender.csv",
                                             "date,payment,escrow\n2019-06-15,2100.00,1500.25\n", {});
    EXPECT_EQ(raised.exitStatus, 0) << raised.standardError;
    const std::string bytes = folder.readFile("HOUSE.MLY");
    // The new escrow goes into the record of the payment itself and on into the next one, where it
    // stays in force.
    EXPECT_EQ(recordIn(bytes, 3).escrow, 1500.25f);
    EXPECT_EQ(recordIn(bytes, 4).escrow, 1500.25f);
    // The balance after it: 1500.25 of the 2100.00 went to escrow.
    const LoanRecord paid = recordIn(bytes, 3);
    // The rate is a yearly percentage, so dividing by 1200 gives a month's share: 7.25 on
    // 120000.00 is 725.00. The product is rounded to float before it is added; the balances are
    // compared exactly, so the expected value must round at the same steps as the posting.
    const float interest = static_cast<float>(static_cast<long double>(paid.rate) / 1200.0L * paid.balance);
    EXPECT_EQ(recordIn(bytes, 4).balance,
              static_cast<double>(static_cast<long double>(paid.balance) + interest + paid.escrow - paid.amount));

    const TaskResult refused = importPayments(folder.handle(), "HOUSE", "lender.csv",
                                              "date,payment,escrow\n2019-07-15,2100.00,10000.00\n", {});
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_EQ(refused.standardError,
              "pennywardston: lender.csv: line 2: escrow 10000.00 is more than the escrow field takes (9999.99)\n");
    EXPECT_EQ(folder.readFile("HOUSE.MLY"), bytes);
}

// The lender's interest and balance that differ from the posting's are listed, by the dry run and
// by the import, and counted; the payments are posted as typed all the same.
TEST(DownloadImport, TheLendersFiguresThatDifferAreListedAndCounted) {
    TypedLoan typed(kHouse);
    typed.type({kHouseHistory.begin(), kHouseHistory.begin() + 2});
    // With no escrow column, the loan's own 210.00 applies. The first row agrees: 1200.00 less
    // 210.00 and 725.00 interest leaves 265.00 principal. In the second, ours is 723.40 interest
    // and 116.60 principal, the lender's 793.40 and 46.60; both pairs add up to 840.00, the
    // payment without its escrow.
    const std::string csv = "Date,Amount,Principal,Interest,Balance\n"
                            "2019-04-15,1200.00,265.00,725.00,119735.00\n"
                            "2019-05-15,1050.00,46.60,793.40,119688.40\n";
    // Each difference is the lender's figure minus ours, so the smaller principal shows as -70.00
    // and the larger balance it leaves as +70.00.
    const std::string differences =
        "pennywardston: lender.csv: line 3: 2019-05-15 principal: lender 46.60, ours 116.60, difference -70.00\n"
        "pennywardston: lender.csv: line 3: 2019-05-15 interest: lender 793.40, ours 723.40, difference +70.00\n"
        "pennywardston: lender.csv: line 3: 2019-05-15 balance: lender 119688.40, ours 119618.40, difference +70.00\n";
    for (bool dryRun : {true, false}) {
        SCOPED_TRACE(dryRun ? "a dry run" : "the import");
        TempFolder folder;
        writeLoan(folder, kHouse);
        const TaskResult result = importPayments(folder.handle(), "HOUSE", "lender.csv", csv, {.dryRun = dryRun});
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.standardError, differences);
        if (!dryRun) {
            // The balance reported is the posting's own, 119618.40; the lender's differing figures
            // are counted and change nothing in the loan.
            EXPECT_EQ(result.standardOutput, "HOUSE.MLY: imported 2 payments (2019-04-15 to 2019-05-15) from lender.csv; "
                                             "balance 119618.40; 2 new rows, 0 already recorded, 0 not payments; 3 "
                                             "figures differ from the lender's\n");
            EXPECT_TRUE(sameLoanBytes(folder.readFile("HOUSE.MLY"), typed.bytes()));
        }
    }
}

}  // namespace
}  // namespace pennywardston
