#include "tasks/tax_year.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "loan/loan_check.h"
#include "loan/loan_journal.h"
#include "tasks/loan_export.h"
#include "tasks/typed_history.h"
#include "support/loan_files.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using namespace testing;

const std::string kHeader = "loan,payments,principal,interest,escrow,total\r\n";

TaskRequest yearRequest(int year, std::string name = {}) {
    TaskRequest request;
    request.kind = TaskKind::YearTotals;
    request.year = year;
    request.loanName = std::move(name);
    return request;
}

// HOUSE (monthly, 2019-04-15 to 2020-03-15, a rate and an escrow change) and CAR (daily,
// 2020-07-01 to 2021-03-15, two payments on one day) as the screens post them, copied into one
// folder.
class TwoLoans : public ::testing::Test {
protected:
    TwoLoans() {
        house.type(kHouseHistory);
        car.type(kCarHistory);
        folder.writeFile("HOUSE.MLY", house.bytes());
        folder.writeFile("CAR.DLY", car.bytes());
    }

    TaskResult year(int year, std::string name = {}) const { return yearTotals(folder.handle(), yearRequest(year, name)); }

    TypedLoan house{kHouse};
    TypedLoan car{kCar};
    TempFolder folder;
};

// The figures are those of --export summed by hand (2020 is the README's example): HOUSE's 2019 principal is 265.00 + 116.60 +
// 301.87 + 79.13 + 129.61 + 117.61 + 118.30; CAR's 2021 interest 58.05 + 0.00 + 71.21.
TEST_F(TwoLoans, EachYearSumsThePaymentsDatedInItAsTheExportShowsThem) {
    struct Case {
        int year;
        std::string house;
        std::string car;
    };
    const std::vector<Case> cases = {
        {2018, "HOUSE,0,0.00,0.00,0.00,0.00", "CAR,0,0.00,0.00,0.00,0.00"},
        {2019, "HOUSE,7,1128.12,4976.45,1630.00,7734.57", "CAR,0,0.00,0.00,0.00,0.00"},
        {2020, "HOUSE,3,1364.61,2085.41,649.98,4100.00", "CAR,4,1406.59,443.41,0.00,1850.00"},
        {2021, "HOUSE,0,0.00,0.00,0.00,0.00", "CAR,3,1595.74,129.26,75.00,1800.00"},
        {2022, "HOUSE,0,0.00,0.00,0.00,0.00", "CAR,0,0.00,0.00,0.00,0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        // Every loan, in the loan list's order (CAR before HOUSE).
        const TaskResult all = year(c.year);
        EXPECT_EQ(all.exitStatus, 0);
        EXPECT_EQ(all.standardError, "");
        EXPECT_EQ(all.standardOutput, kHeader + c.car + "\r\n" + c.house + "\r\n");
        // One loan, by its name in any case.
        EXPECT_EQ(year(c.year, "house").standardOutput, kHeader + c.house + "\r\n");
        EXPECT_EQ(year(c.year, "CAR.DLY").standardOutput, kHeader + c.car + "\r\n");
    }
}

// The README's example of --list.
TEST_F(TwoLoans, ListGivesTheYearsPaymentsAsTheExportsRows) {
    const std::string exported = exportLoan(folder.handle(), "HOUSE", ExportedReport::Payments).standardOutput;
    TaskRequest request = yearRequest(2020, "HOUSE");
    request.listPayments = true;
    const TaskResult listed = yearTotals(folder.handle(), request);
    EXPECT_EQ(listed.exitStatus, 0);
    const std::string rows = "8,2020-01-01,1050.00,118.96,681.04,250.00,118752.93,6.875\r\n"
                             "9,2020-02-29,1050.00,147.39,702.62,199.99,118605.54,7.100\r\n"
                             "10,2020-03-15,2000.00,1098.26,701.75,199.99,117507.28,7.100\r\n";
    EXPECT_EQ(listed.standardOutput, "number,date,payment,principal,interest,escrow,balance,rate_percent\r\n" + rows);
    // The very rows of the export, which ends with them.
    EXPECT_EQ(exported.substr(exported.size() - rows.size()), rows);

    request.year = 2018;
    EXPECT_EQ(yearTotals(folder.handle(), request).standardOutput,
              "number,date,payment,principal,interest,escrow,balance,rate_percent\r\n");
}

TEST_F(TwoLoans, ALoanThatCannotBeReadIsNamedOnStandardErrorAndTheOthersStillCome) {
    folder.writeFile("BOAT.MLY", "not a loan file");
    // LAND: a change cut short, waiting to be rolled back.
    const std::string land = loanFileBytes(kLand.header(), kLand.recordsAfter(3));
    folder.writeFile("LAND.MLY", land);
    folder.writeFile(journalNameOf("LAND.MLY"), journalOfChange(land, {{4, stateRecord(1.0, 9.0f, 25.0f)}}));

    // GIANT: whole, but a payment of 2019 whose principal is too large for a single, as --export
    // refuses it (in any year asked for).
    writeLoan(folder, "GIANT.MLY", headerRecord(101, 2019, 100.0f),
              {paymentRecord(201, 2019, 1.0e300, 6.0f, 0.0f, 100.0f), stateRecord(1.0, 6.0f, 0.0f)});

    const TaskResult all = year(2020);
    EXPECT_EQ(all.exitStatus, 1);
    EXPECT_EQ(all.standardOutput, kHeader + "CAR,4,1406.59,443.41,0.00,1850.00\r\nHOUSE,3,1364.61,2085.41,649.98,4100.00\r\n");
    EXPECT_EQ(all.standardError,
              "pennywardston: BOAT.MLY: not a loan file (15 bytes; a loan file has 12000)\n"
              "pennywardston: GIANT.MLY: payment 1: the principal is infinite\n"
              "pennywardston: LAND.MLY: " + std::string(kRollBackWaits) + "\n");

    // Alone, it gives no CSV, the list neither.
    TaskRequest listed = yearRequest(2019, "GIANT");
    listed.listPayments = true;
    const TaskResult giantListed = yearTotals(folder.handle(), listed);
    EXPECT_EQ(giantListed.exitStatus, 1);
    EXPECT_EQ(giantListed.standardOutput, "");
    EXPECT_EQ(giantListed.standardError, "pennywardston: GIANT.MLY: payment 1: the principal is infinite\n");
    // Refused for a year without that payment too, as the export refuses the whole loan.
    listed.year = 2020;
    const TaskResult otherYear = yearTotals(folder.handle(), listed);
    EXPECT_EQ(otherYear.exitStatus, 1);
    EXPECT_EQ(otherYear.standardOutput, "");
    EXPECT_EQ(otherYear.standardError, giantListed.standardError);
    for (const char* name : {"BOAT", "LAND", "GIANT"}) {
        const TaskResult alone = year(2020, name);
        EXPECT_EQ(alone.exitStatus, 1);
        EXPECT_EQ(alone.standardOutput, "");
        EXPECT_NE(alone.standardError.find(std::string(name) + ".MLY: "), std::string::npos) << alone.standardError;
    }
    const TaskResult missing = year(2020, "BOAT.DLY");
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(missing.standardError, "pennywardston: BOAT.DLY: no such loan in " + folder.path().string() + "\n");
}

// The cents of each shown figure are summed, never the figures themselves: three payments of
// 100.00 whose principal is 89.996 and interest 10.004 show 90.00 and 10.00 each, so the year
// holds 270.00 and 30.00 (summed as figures, 269.99 and 30.01).
TEST(TaxYear, SumsTheShownCentsOfEachPayment) {
    TempFolder folder;
    writeLoan(folder, "SHOP.MLY", headerRecord(101, 2023, 100.0f),
              {paymentRecord(201, 2023, 1000.0, 12.0f, 0.0f, 100.0f), paymentRecord(301, 2023, 910.004, 12.0f, 0.0f, 100.0f),
               paymentRecord(401, 2023, 820.008, 12.0f, 0.0f, 100.0f), stateRecord(730.012, 12.0f, 0.0f)});
    const TaskResult result = yearTotals(folder.handle(), yearRequest(2023));
    EXPECT_EQ(result.standardOutput, kHeader + "SHOP,3,270.00,30.00,0.00,300.00\r\n");
}

// The state record is no payment whatever year it holds (month-day 0 makes it the state record;
// a file another program wrote may leave a year in it): --list gives the year's payments alone.
TEST(TaxYear, TheStateRecordIsNoPaymentOfTheYearItHolds) {
    TempFolder folder;
    LoanRecord state = stateRecord(820.008, 12.0f, 0.0f);
    state.year = 2023;
    writeLoan(folder, "SHOP.MLY", headerRecord(101, 2023, 100.0f),
              {paymentRecord(201, 2023, 1000.0, 12.0f, 0.0f, 100.0f), paymentRecord(301, 2023, 910.004, 12.0f, 0.0f, 100.0f),
               state});
    TaskRequest request = yearRequest(2023, "SHOP");
    EXPECT_EQ(yearTotals(folder.handle(), request).standardOutput, kHeader + "SHOP,2,180.00,20.00,0.00,200.00\r\n");
    request.listPayments = true;
    const TaskResult listed = yearTotals(folder.handle(), request);
    EXPECT_EQ(listed.exitStatus, 0) << listed.standardError;
    EXPECT_EQ(listed.standardOutput, "number,date,payment,principal,interest,escrow,balance,rate_percent\r\n"
                                     "1,2023-02-01,100.00,90.00,10.00,0.00,910.00,12.000\r\n"
                                     "2,2023-03-01,100.00,90.00,10.00,0.00,820.01,12.000\r\n");
}

// Two loans of one name (HOUSE.MLY and HOUSE.DLY) are told apart by their file names.
TEST(TaxYear, LoansThatShareANameAreNamedByTheirFiles) {
    TempFolder folder;
    writeLoan(folder, LoanTerms{.name = "HOUSE"}, 2);
    writeLoan(folder, LoanTerms{.name = "HOUSE", .kind = LoanKind::Daily}, 0);
    writeLoan(folder, LoanTerms{.name = "CAR"}, 0);
    const std::string out = yearTotals(folder.handle(), yearRequest(2010)).standardOutput;
    EXPECT_NE(out.find("\r\nHOUSE.MLY,2,"), std::string::npos) << out;
    EXPECT_NE(out.find("\r\nHOUSE.DLY,0,0.00,0.00,0.00,0.00\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\r\nCAR,0,0.00,0.00,0.00,0.00\r\n"), std::string::npos) << out;
}

TEST(TaxYear, AWordThatNamesNoLoanButAFolderReportsEveryLoanOfThatFolder) {
    TempFolder working;
    writeLoan(working, LoanTerms{.name = "HOUSE"}, 2);
    TempFolder other;
    writeLoan(other, LoanTerms{.name = "BARN", .originMonthDay = 1115, .originYear = 2011}, 3);

    TaskRequest request = yearRequest(2011, other.path().string());
    request.nameMayBeFolder = true;
    const TaskResult result = yearTotals(working.handle(), request);
    EXPECT_EQ(result.exitStatus, 0);
    // Payments of 800.00 on 15 December 2011 and 15 January and February 2012, 100.00 principal each.
    EXPECT_EQ(result.standardOutput, kHeader + "BARN,1,100.00,500.00,200.00,800.00\r\n");

    // Not when the command line had a FOLDER too: the word is then a loan's name.
    request.nameMayBeFolder = false;
    const TaskResult named = yearTotals(working.handle(), request);
    EXPECT_EQ(named.exitStatus, 1);
    EXPECT_EQ(named.standardError,
              "pennywardston: " + other.path().string() + ": no such loan in " + working.path().string() + "\n");

    // A word that is neither.
    request = yearRequest(2011, (other / "nothing").string());
    request.nameMayBeFolder = true;
    const TaskResult neither = yearTotals(working.handle(), request);
    EXPECT_EQ(neither.exitStatus, 1);
    EXPECT_EQ(neither.standardError, "pennywardston: " + (other / "nothing").string() + ": no such loan in " +
                                         working.path().string() + ", nor a folder\n");

    // A folder that is there but cannot be worked in is that failure, not "nor a folder".
    const std::filesystem::path loop = other / "loop";
    std::filesystem::create_directory_symlink("loop", loop);
    request = yearRequest(2011, loop.string());
    request.nameMayBeFolder = true;
    const TaskResult looped = yearTotals(working.handle(), request);
    EXPECT_EQ(looped.exitStatus, 1);
    EXPECT_EQ(looped.standardOutput, "");
    EXPECT_EQ(looped.standardError, "pennywardston: cannot work in " + loop.string() + ": Too many levels of symbolic links\n");

    // --list lists one loan's payments.
    request = yearRequest(2011, other.path().string());
    request.nameMayBeFolder = true;
    request.listPayments = true;
    const TaskResult listed = yearTotals(working.handle(), request);
    EXPECT_EQ(listed.exitStatus, 2);
    EXPECT_EQ(listed.standardOutput, "");
    EXPECT_EQ(listed.standardError, "pennywardston: --list lists the payments of one loan, and " +
                                        other.path().string() + " is a folder\n");
}

}  // namespace
}  // namespace pennywardston
