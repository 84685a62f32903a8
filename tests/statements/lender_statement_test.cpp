#include "statements/lender_statement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/written_date.h"
#include "tasks/payment_import.h"

namespace pennywardston {
namespace {

Statement read(const std::string& csv, std::vector<SkipRule> skips = {}) {
    return readStatement(csv, {kImportFields, {}, std::move(skips)});
}

// Each row as "line date payment".
std::vector<std::string> rowsOf(const Statement& statement) {
    std::vector<std::string> rows;
    for (const StatementRow& row : statement.rows)
        rows.push_back(std::to_string(row.line) + " " + isoDate(row.date) + " " +
                       row.cell(StatementField::Payment).value_or("-"));
    return rows;
}

std::string refusal(const std::string& csv, std::vector<SkipRule> skips = {}) {
    try {
        read(csv, std::move(skips));
    } catch (const StatementRefused& refused) {
        return refused.what();
    }
    return "read";
}

// The shapes servicers' downloads come in, each read to the same rows.
TEST(LenderStatement, TakesTheFileAsItComes) {
    struct Case {
        const char* what;
        std::string csv;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"account lines above the header, one of them no CSV",
         "Account Name,\"Smith, J\"\nLoan \"Primary\" number: 0012345\n\nStatement period,01/01/2019,12/31/2019\n"
         "Date,Description,Amount\n04/15/2019,Payment,1200.00\n",
         {"6 2019-04-15 1200.00"}},
        {"semicolons", "Datum;Date;Amount\nx;2019-04-15;\"1,200.00\"\n", {"2 2019-04-15 1,200.00"}},
        {"tabs", "Date\tAmount\tNote\n2019-04-15\t$1,200.00\tpaid, thanks\n", {"2 2019-04-15 $1,200.00"}},
        {"a trailing comma on every row but the header", "Date,Amount\n04/15/19,1200.00,\n05/15/19,1050.00,\n",
         {"2 2019-04-15 1200.00", "3 2019-05-15 1050.00"}},
        {"a trailing comma on the header alone", "Date,Amount,\n04/15/19,1200.00\n", {"2 2019-04-15 1200.00"}},
        {"a trailing comma on every line", "Date,Amount,\n04/15/19,1200.00,\n", {"2 2019-04-15 1200.00"}},
        {"blanks around quotes, a date with its month's name",
         "Date , Amount\n \"Apr 15, 2019\" , \"$1,200.00\" \n", {"2 2019-04-15 $1,200.00"}},
        {"newest first: reversed, its rows of one date too",
         "date,payment\n2021-02-01,1000.00\n2021-02-01,400.00\n2020-08-03,400.00\n",
         {"4 2020-08-03 400.00", "3 2021-02-01 400.00", "2 2021-02-01 1000.00"}},
        {"out of order: in date order, rows of one date as the file has them",
         "date,payment\n2021-02-01,1000.00\n2020-08-03,400.00\n2021-02-01,400.00\n2021-03-01,1.00\n",
         {"3 2020-08-03 400.00", "2 2021-02-01 1000.00", "4 2021-02-01 400.00", "5 2021-03-01 1.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rowsOf(read(c.csv)), c.rows);
    }
}

// A field's own name comes before the other names a lender gives it.
TEST(LenderStatement, AColumnOfTheFieldsOwnNameComesBeforeItsOtherNames) {
    const Statement statement = read("Date,Amount,Payment,Posted Date\n2019-04-15,1850.00,1200.00,2019-04-17\n");
    EXPECT_EQ(rowsOf(statement), std::vector<std::string>{"2 2019-04-15 1200.00"});
    EXPECT_EQ(rowsOf(read("Posted Date,Amount\n2019-04-17,1850.00\n")), std::vector<std::string>{"2 2019-04-17 1850.00"});
}

TEST(LenderStatement, TheHeaderIsLookedForInTheFirstTwentyOneLinesThatAreNotBlank) {
    std::string above;
    for (int k = 0; k < kMostLinesAboveHeader; ++k) above += "Account line " + std::to_string(k) + "\n\n";
    EXPECT_EQ(rowsOf(read(above + "date,payment\n2019-04-15,1.00\n")), std::vector<std::string>{"42 2019-04-15 1.00"});
    EXPECT_EQ(refusal(above + "one line more\ndate,payment\n2019-04-15,1.00\n"),
              "line 1: no date column (headed date, transaction date, posted date, posting date, payment date or effective "
              "date; or name it with --columns date=HEADER)");
}

TEST(LenderStatement, ARowOfAnotherShapeIsRefused) {
    struct Case {
        std::string csv;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        // The first row decides whether the rows end in an empty column.
        {"date,payment\n2019-04-15,1.00\n2019-05-15,1,050.00\n", "line 3: 3 fields where the header has 2 (a figure written "
                                                                   "with a comma must be in quotes)"},
        {"date,payment\n2019-04-15,1.00,\n2019-05-15,1.00\n", "line 3: 2 fields where the rows before have 3 (a figure "
                                                                "written with a comma must be in quotes)"},
        {"date,payment\n2019-04-15,1.00,\n2019-05-15,1,050.00,\n", "line 3: 4 fields where the rows before have 3 (a "
                                                                     "figure written with a comma must be in quotes)"},
        {"date,payment\n2019-04-15,1,050.00\n", "line 2: 3 fields where the header has 2 (a figure written with a comma "
                                                "must be in quotes)"},
        // A control byte is named, and cuts nothing short.
        {std::string("date,payment\n2019-04-15\0,1.00\n", 28),
         "line 2: date 2019-04-15\\0 is not a date (YYYY-MM-DD, MM/DD/YYYY, MM/DD/YY or Apr 15, 2019)"},
        {"date,payment\n2019-04-15\x1b[2J,1.00\n",
         "line 2: date 2019-04-15\\x1B[2J is not a date (YYYY-MM-DD, MM/DD/YYYY, MM/DD/YY or Apr 15, 2019)"},
        {"date,payment\n2019-04-15, \"1.00\" x\n", "line 2: text after the closing quote of a field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        EXPECT_EQ(refusal(c.csv), c.refusal);
    }
}

TEST(LenderStatement, RowsThatAreNotPaymentsAreLeftOutAndListed) {
    const Statement statement = read("Date,Type,Amount\n2019-04-15,Payment,1200.00\n2019-04-20,Escrow Disbursement,"
                                     "-1850.00\n2019-04-21,Fee reversal,0.00\n2019-04-22,Refund,($15.00)\n"
                                     "2019-05-15,Payment,1050.00\n");
    EXPECT_EQ(rowsOf(statement), (std::vector<std::string>{"2 2019-04-15 1200.00", "6 2019-05-15 1050.00"}));
    EXPECT_EQ(statement.notPaymentCount, 3u);
    EXPECT_EQ(notPaymentLines("lender.csv", statement),
              "pennywardston: lender.csv: line 3: 2019-04-20 -1850.00 is not a payment; left out\n"
              "pennywardston: lender.csv: line 4: 2019-04-21 0.00 is not a payment; left out\n"
              "pennywardston: lender.csv: line 5: 2019-04-22 ($15.00) is not a payment; left out\n");

    // A file of many lists the first hundred and counts the rest.
    std::string many = "date,payment\n";
    for (int k = 0; k < 250; ++k) many += "2019-04-15,-1.00\n";
    const Statement disbursements = read(many);
    EXPECT_EQ(disbursements.notPaymentCount, 250u);
    const std::string lines = notPaymentLines("lender.csv", disbursements);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 101);
    EXPECT_TRUE(lines.ends_with("pennywardston: lender.csv: line 101: 2019-04-15 -1.00 is not a payment; left out\n"
                                "pennywardston: lender.csv: 150 more rows that are not payments; left out\n"));
}

TEST(LenderStatement, SkipLeavesOutTheRowsItNamesInAnyCase) {
    const std::string csv = "Date,Type,Amount\n2019-04-15,Payment,1200.00\n2019-04-20, ESCROW disbursement ,1850.00\n"
                            "2019-04-21,Late Fee,15.00\n2019-04-22,Late Fees,15.00\n";
    const Statement statement = read(csv, {{"type", "Escrow Disbursement"}, {" TYPE ", "late fee"}});
    EXPECT_EQ(rowsOf(statement), (std::vector<std::string>{"2 2019-04-15 1200.00", "5 2019-04-22 15.00"}));
    EXPECT_EQ(statement.skippedCount, 2u);
    EXPECT_EQ(statement.notPaymentCount, 0u);
    EXPECT_EQ(refusal(csv, {{"Kind", "Fee"}}), "line 1: no column headed Kind (named with --skip), or two are");
}

// No loan holds more than 498 payments: the row after them is refused as soon as it is read.
TEST(LenderStatement, MoreRowsThanALoanHoldsAreRefused) {
    std::string csv = "date,payment\n";
    for (std::size_t k = 0; k < kMostStatementRows; ++k) csv += "2019-04-15,1.00\n";
    EXPECT_EQ(read(csv).rows.size(), kMostStatementRows);
    EXPECT_EQ(refusal(csv + "2019-04-15,1.00\n" + "2019-04-15,\"\n"),
              "line 500: more than 498 payments (a loan file holds at most 498)");
}

}  // namespace
}  // namespace pennywardston
