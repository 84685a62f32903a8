/*
 * Checks that payments imported from CSV text leave a loan file exactly as typing them on the
 * payment screens would. Most tests build two loans from the same terms: one typed key by key or
 * imported from a plain CSV as the reference, one imported from the text under test. They compare
 * the raw file bytes, then the exit status and the exact message text. Refusals are judged against
 * a snapshot of the bytes taken before the call, since a refused import or a dry run must leave
 * the file as it was. Each case works in a fresh folder, so cases do not depend on each other's
 * order. The last tests cover the --columns option, first through an import and then through its
 * parser alone.
 */
#include "tasks/loan_import.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "base/plain_figure.h"
#include "loan/loan_check.h"
#include "loan/loan_journal.h"
#include "ui/summary_masks.h"
#include "os/folder_lock.h"
#include "tasks/loan_export.h"
#include "tasks/typed_history.h"
#include "support/csv_reader.h"
#include "support/loan_files.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using namespace testing;

// One history told twice: `history` is typed into the reference loan and `statement` is imported
// into the other. Both must describe the same payments in the same order, or the byte comparison
// fails for a reason that has nothing to do with the import.
struct ImportCase {
    const char* what;
    LoanTerms terms;
    std::vector<HistoryStep> history;
    std::string statement;  // the CSV imported
};

// A loan made with `terms` in a folder of its own, to import into.
struct ImportedLoan {
    // The loan file exists as soon as the object does, with no payments in it. The body runs after
    // both members are built, so `folder` is ready to be written to.
    explicit ImportedLoan(const LoanTerms& terms) : terms(terms) { writeLoan(folder, terms); }

    // The CSV goes in as text; "lender.csv" is only the name that messages quote, and no such file
    // is put in the folder. The method can be const because the import changes the file on disk
    // and not this object.
    TaskResult import(const std::string& csv, ImportOptions options = {}) const {
        return importPayments(folder.handle(), terms.name, "lender.csv", csv, options);
    }
    // Reads the file afresh on each call, so a copy kept from before an import is a true snapshot
    // to compare with later.
    std::string bytes() const { return folder.readFile(terms.fileName()); }

    LoanTerms terms;
    TempFolder folder;
};

// Gives the balance as the import's message prints it. `stateRecord` is the record just after the
// last payment: 1 for a loan without payments, 11 after ten.
std::string summaryBalance(const std::string& bytes, int stateRecord) {
    return plainFigure(kSummaryBalanceMask, recordIn(bytes, stateRecord).balance);
}

// Covers three things a statement may do: repeat every figure in each row, leave a cell empty when
// the figure has not changed, or show a minimum payment that a single cannot hold exactly.
TEST(LoanImport, PostsEachRowAsTheScreensPostItTypedByteForByte) {
    std::vector<ImportCase> cases = {
        {"monthly, the figures in force in every row", kHouse, kHouseHistory,
         statementOf(kHouseHistory, "1050.00", "210.00", "7.250")},
        {"daily, the figures in force in every row", kCar, kCarHistory, statementOf(kCarHistory, "400.00", "0.00", "7.500")},
        {"monthly, a lender's headers, dates and dollars, changes only, a spreadsheet's byte order mark",
         kHouse, kHouseHistory,
         "\xEF\xBB\xBFTransaction Date,Description,Total Payment,Escrow Amount,Interest Rate\n"
         "04/15/2019,Payment,\"$1,200.00\",,\n"
         "05/15/2019,Payment,\"$1,050.00\",,\n"
         "6/14/2019,Payment,\"$1,234.56\",$210.00,7.25%\n"
         "07/15/2019,Payment,\"$1,050.00\",$250.00,\n"
         "08/15/2019,Payment,\"$1,100.00\",,\n"
         "09/15/2019,\"Payment, new rate\",\"$1,050.00\",,6.875%\n"
         "12/31/2019,Payment,\"$1,050.01\",,\n"
         "01/01/2020,Payment,\"$1,050.00\",,\n"
         "02/29/2020,Payment,\"$1,050.00\",$199.99,7.100%\n"
         "03/15/2020,Payment,\"$2,000.00\",,\n"},
    };
    // A minimum payment no field gives (1234.56 as the nearest single, not as typed): a row that
    // shows it is posted as MINIMUM PAYMENT posts it.
    LoanTerms untyped = kHouse;
    // The nearest single to 1234.56 is about 1234.560059, a little above the typed amount. A plain
    // comparison would find the row's 1234.56 below the minimum payment and refuse it.
    untyped.minimumPayment = 1234.56f;
    // The empty amounts become 1234.56 in the statement, the figure handed to statementOf below.
    // The last row is one cent more, so it must be told apart from the minimum payment.
    const std::vector<HistoryStep> minimumPayments = {{"2019-04-15", ""}, {"2019-05-15", ""}, {"2019-06-15", "1234.57"}};
    cases.push_back({"a minimum payment no field gives", untyped, minimumPayments,
                     statementOf(minimumPayments, "1234.56", "210.00", "7.250")});
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The reference: the same terms and history, entered through the screens. The import is
        // right when it matches this file, so no expected bytes are written out here.
        TypedLoan typed(c.terms);
        typed.type(c.history);
        ImportedLoan loan(c.terms);

        const TaskResult result = loan.import(c.statement);
        EXPECT_EQ(result.standardError, "");
        EXPECT_EQ(result.exitStatus, 0);
        // Also fixes where the state record lies: ten payments fill records 1 to 10, and the
        // balance is read from record 11.
        const int payments = static_cast<int>(c.history.size());
        // The balance comes from the typed loan and not from the imported one, so a wrong posting
        // cannot agree with its own message.
        EXPECT_EQ(result.standardOutput, c.terms.fileName() + ": imported " + std::to_string(payments) + " payments (" +
                                             c.history.front().date + " to " + c.history.back().date +
                                             ") from lender.csv; balance " + summaryBalance(typed.bytes(), payments + 1) +
                                             "; " + std::to_string(payments) + " new rows, 0 already recorded, 0 not payments\n");
        EXPECT_TRUE(sameLoanBytes(loan.bytes(), typed.bytes()));
        // The loan must be the only name left in the folder: an import that succeeds leaves no
        // journal behind.
        EXPECT_EQ(loan.folder.names(), std::vector<std::string>{c.terms.fileName()});
    }
}

// A loan that already has payments takes the rows after them, counted from its last payment.
TEST(LoanImport, AppendsAfterThePaymentsALoanAlreadyHolds) {
    // Splits the ten payments into four typed and six imported. The import must carry on from the
    // balance, date and figures that the fourth payment left.
    const std::vector<HistoryStep> first(kHouseHistory.begin(), kHouseHistory.begin() + 4);
    const std::vector<HistoryStep> rest(kHouseHistory.begin() + 4, kHouseHistory.end());
    TypedLoan typed(kHouse);
    typed.type(kHouseHistory);
    TypedLoan loan(kHouse);
    loan.type(first);

    // Escrow is given as 250.00 because the fourth payment, already typed, raised it from 210.00.
    // The opening figure here would describe a different history from the one typed into the
    // reference loan.
    const TaskResult result = importPayments(loan.folder(), "HOUSE.MLY", "rest.csv", statementOf(rest, "1050.00", "250.00", "7.250"), {});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardOutput, "HOUSE.MLY: imported 6 payments (2019-08-15 to 2020-03-15) from rest.csv; balance " +
                                         summaryBalance(typed.bytes(), 11) + "; 6 new rows, 0 already recorded, 0 not payments\n");
    EXPECT_TRUE(sameLoanBytes(loan.bytes(), typed.bytes()));

    // One more, the loan named in any case, and a file of none.
    const TaskResult one = importPayments(loan.folder(), "house", "one.csv", "date,payment\r\n2020-04-15,1050.00\r\n", {});
    // The wording turns singular for one payment and one row. Eleven payments are now held, so the
    // state record is 12; it is read from this same loan after the import, which checks the
    // message against the file.
    EXPECT_EQ(one.standardOutput, "HOUSE.MLY: imported 1 payment (2020-04-15) from one.csv; balance " +
                                      summaryBalance(loan.bytes(), 12) + "; 1 new row, 0 already recorded, 0 not payments\n");
    const std::string before = loan.bytes();
    // A header followed by a blank line is a valid statement of no payments. It succeeds with
    // status 0 and its own message, unlike text without a header row, which is refused.
    const TaskResult none = importPayments(loan.folder(), "HOUSE", "empty.csv", "date,payment\r\n\r\n", {});
    EXPECT_EQ(none.exitStatus, 0);
    EXPECT_EQ(none.standardOutput, "HOUSE.MLY: empty.csv holds no payments; nothing imported\n");
    EXPECT_TRUE(sameLoanBytes(loan.bytes(), before));
}

// What --export writes of a loan, imported into a new loan of the same opening terms, makes the
// same loan file, byte for byte.
TEST(LoanImport, ALoanExportedAndImportedIntoANewLoanOfItsOpeningTermsIsTheSameByteForByte) {
    for (const LoanHistory& history : variedHistories()) {
        SCOPED_TRACE(history.what);
        TypedLoan typed(history.terms);
        typed.type(history.steps);
        const TaskResult exported = exportLoan(typed.folder(), typed.name(), ExportedReport::Payments);
        // Stops the test here, as the text of a failed export would only make the import below
        // fail with a misleading message.
        ASSERT_EQ(exported.exitStatus, 0);

        ImportedLoan loan(history.terms);
        // The export's output is passed on unchanged, so the columns and figures it writes must be
        // ones the import reads without any --columns option.
        const TaskResult imported = loan.import(exported.standardOutput);
        EXPECT_EQ(imported.standardError, "");
        EXPECT_EQ(imported.exitStatus, 0);
        EXPECT_TRUE(sameLoanBytes(loan.bytes(), typed.bytes()));
        // An export of a loan without payments must count as a statement that holds none, not as
        // an error.
        if (history.steps.empty()) {
            EXPECT_EQ(imported.standardOutput, history.terms.fileName() + ": lender.csv holds no payments; nothing imported\n");
        }
    }
}

// Every rule the screens apply, broken by one row of a file whose other rows are good: the whole
// import is refused with the line, the field and the rule, and nothing is written.
TEST(LoanImport, ARowThatBreaksARuleRefusesTheWholeImportWithItsLine) {
    struct Case {
        std::string csv;
        std::string error;  // after "pennywardston: lender.csv: "
    };
    const std::string header = "date,payment,escrow,rate\r\n";
    const std::string good = header + "2019-04-15,1200.00,210.00,7.250\r\n2019-05-15,1050.00,210.00,7.250\r\n";
    const std::vector<Case> cases = {
        {header + "2019-03-14,1050.00,,\r\n", "line 2: date 2019-03-14 is before the origination (2019-03-15)"},
        {good + "2020-05-15,1050.00,,\r\n",
         "line 4: date 2020-05-15 is more than twelve months after the payment before it (2019-05-15); MAKE A PAYMENT "
         "takes dates up to 2020-04-30"},
        {header + "2020-03-01,1050.00,,\r\n",
         "line 2: date 2020-03-01 is more than twelve months after the origination (2019-03-15); MAKE A PAYMENT takes "
         "dates up to 2020-02-29"},
        {good + "2019-06-15,850.00,,\r\n",
         "line 4: payment 850.00 is below the minimum payment 1050.00 (lower it first with CHANGE MINIMUM PAYMENT)"},
        {good + "2019-06-15,1049.99,,\r\n",
         "line 4: payment 1049.99 is below the minimum payment 1050.00 (lower it first with CHANGE MINIMUM PAYMENT)"},
        {good + "2019-06-15,1050.001,,\r\n", "line 4: payment 1050.001 has more than two decimals"},
        {good + "2019-06-15,100000.00,,\r\n", "line 4: payment 100000.00 is more than the payment field takes (99999.99)"},
        {good + "2019-06-15,1050.00,-5.00,\r\n", "line 4: escrow -5.00 is negative (the escrow field takes no sign)"},
        {good + "2019-06-15,12x0.00,,\r\n", "line 4: payment 12x0.00 is not an amount"},
        {good + "2019-06-15,\"1050,00\",,\r\n", "line 4: payment 1050,00 is not an amount"},
        {good + "2019-06-15,,,\r\n", "line 4: no payment"},
        {good + "2019-06-15,1050.00,10000.00,\r\n", "line 4: escrow 10000.00 is more than the escrow field takes (9999.99)"},
        {good + "2019-06-15,1050.00,210.005,\r\n", "line 4: escrow 210.005 has more than two decimals"},
        {good + "2019-06-15,1050.00,,100.000\r\n", "line 4: rate 100.000 is more than the rate field takes (99.999)"},
        {good + "2019-06-15,1050.00,,7.2505\r\n", "line 4: rate 7.2505 has more than three decimals"},
        {good + "2019-06-15,1050.00,,seven\r\n", "line 4: rate seven is not a rate"},
        // (1050 - 210) x 1200 / 119618.40 - 0.0005: CHANGE INTEREST RATE offers at most 8.43.
        {good + "2019-06-15,1050.00,,8.5\r\n",
         "line 4: rate 8.5 is above 8.43, the highest CHANGE INTEREST RATE takes at this balance, minimum payment and "
         "escrow (raise the minimum payment first with CHANGE MINIMUM PAYMENT)"},
        {good + "2019-06-31,1050.00,,\r\n", "line 4: date 2019-06-31 is not a date (YYYY-MM-DD, MM/DD/YYYY, MM/DD/YY or Apr 15, 2019)"},
        {good + ",1050.00,,\r\n", "line 4: no date"},
        {good + "2019-06-15,1,050.00,,\r\n", "line 4: 5 fields where the header has 4 (a figure written with a comma must be in quotes)"},
        {good + "2019-06-15,\"1050.00,,\r\n", "line 4: a quoted field is not closed"},
        {"date,amount_due\r\n2019-04-15,1050.00\r\n",
         "line 1: no payment column (headed payment, amount, total payment, payment amount, total amount or amount "
         "paid; or name it with --columns payment=HEADER)"},
        {"posted,payment\r\n2019-04-15,1050.00\r\n",
         "line 1: no date column (headed date, transaction date, posted date, posting date, payment date or effective "
         "date; or name it with --columns date=HEADER)"},
        {"date,Amount,Total Payment\r\n2019-04-15,1050.00,1050.00\r\n",
         "line 1: column 2 (Amount) and column 3 (Total Payment) both give the payment; name one with --columns "
         "payment=HEADER"},
        {"", "no header row (a line that names the columns, e.g. date,payment)"},
        {"\r\n,,\r\n", "no header row (a line that names the columns, e.g. date,payment)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        // A new loan for each case, so that a case which wrongly writes something cannot spoil the
        // ones after it.
        ImportedLoan loan(kHouse);
        const std::string before = loan.bytes();
        const TaskResult result = loan.import(c.csv);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError, "pennywardston: lender.csv: " + c.error + "\n");
        // In the cases built on `good`, two rows before the bad one could have been posted. The
        // file must not hold them either: a statement goes in whole or not at all.
        EXPECT_TRUE(sameLoanBytes(loan.bytes(), before));
        EXPECT_EQ(loan.folder.names(), std::vector<std::string>{"HOUSE.MLY"});
    }
}

// The payment screen takes no payment on a full file: 498 payments at most.
TEST(LoanImport, ALoanFileHasRoomFor498Payments) {
    TempFolder folder;
    writeLoanWithPayments(folder, "FULL.MLY", 497);
    const std::string before = folder.readFile("FULL.MLY");
    const std::string rows = "date,payment\r\n2031-06-05,150.00\r\n2031-07-05,150.00\r\n";
    const TaskResult refused = importPayments(folder.handle(), "FULL", "lender.csv", rows, {});
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_EQ(refused.standardError,
              "pennywardston: lender.csv: line 3: no room for this payment in FULL.MLY (a loan file holds at most 498 "
              "payments)\n");
    EXPECT_TRUE(sameLoanBytes(folder.readFile("FULL.MLY"), before));

    // The same first row on its own is accepted, which shows that the limit is 498 itself and not
    // one less.
    const TaskResult last = importPayments(folder.handle(), "FULL", "lender.csv", "date,payment\r\n2031-06-05,150.00\r\n", {});
    EXPECT_EQ(last.exitStatus, 0) << last.standardError;
    // The month and day are held as month x 100 + day, so June 5 is 605. The new payment takes
    // record 498 and the record after it carries no date, being the state record and not a
    // payment.
    EXPECT_EQ(recordIn(folder.readFile("FULL.MLY"), 498).monthDay, 605);
    EXPECT_EQ(recordIn(folder.readFile("FULL.MLY"), 499).monthDay, 0);
}

// The import follows the rules of the folder as the program does: the lock, the journal of a
// change cut short, a damaged file. A dry run reads as --export reads, without the lock.
TEST(LoanImport, TakesTheFolderLockAndOpensTheLoanAsTheProgramOpensIt) {
    const std::string csv = "date,payment\r\n2019-04-15,1200.00\r\n";
    {
        SCOPED_TRACE("another program works in the folder");
        ImportedLoan loan(kHouse);
        const std::string before = loan.bytes();
        // The test holds the lock itself, which is why the message below quotes this process's own
        // number. The lock lasts to the end of the block, so the dry run further down also runs
        // while it is held.
        FolderLock program = FolderLock::take(loan.folder.handle());
        const TaskResult refused = loan.import(csv);
        EXPECT_EQ(refused.exitStatus, 1);
        EXPECT_EQ(refused.standardOutput, "");
        EXPECT_EQ(refused.standardError, "pennywardston: another pennywardston is working in this folder (process " +
                                             std::to_string(::getpid()) + ")\n");
        EXPECT_TRUE(sameLoanBytes(loan.bytes(), before));
        // The same CSV that was just refused goes through as a dry run, because that only reads.
        const TaskResult dry = loan.import(csv, {.dryRun = true});
        EXPECT_EQ(dry.exitStatus, 0);
        EXPECT_TRUE(sameLoanBytes(loan.bytes(), before));
    }
    {
        SCOPED_TRACE("a change cut short is rolled back first; the dry run refuses it");
        ImportedLoan loan(kHouse);
        const std::string before = loan.bytes();
        const std::string journal = journalNameOf("HOUSE.MLY");
        // Pairs of a record number and its new contents. The loan has no payments yet, so its
        // state record is record 1.
        const std::vector<std::pair<int, LoanRecord>> change = {{1, stateRecord(120000.0, 7.25f, 300.0f)},
                                                                {kHeaderRecord, headerRecord(315, 2019, 1140.0f)}};
        // Order matters: the journal is built from the bytes before the change, and only then are
        // both records overwritten. This is the folder as a change leaves it when it is cut short
        // after writing the loan but before removing the journal.
        loan.folder.writeFile(journal, journalOfChange(before, change));
        loan.folder.writeFile("HOUSE.MLY", withRecord(withRecord(before, 1, change[0].second), kHeaderRecord, change[1].second));

        // Rolling back would write to the folder, which a dry run may not do, so it refuses and
        // the journal must still be there afterwards. It has to run before the real import, which
        // uses the journal up.
        const TaskResult dry = loan.import(csv, {.dryRun = true});
        EXPECT_EQ(dry.exitStatus, 1);
        EXPECT_EQ(dry.standardError, "pennywardston: HOUSE.MLY: " + std::string(kRollBackWaits) + "\n");
        EXPECT_TRUE(loan.folder.exists(journal));

        EXPECT_EQ(loan.import(csv).exitStatus, 0);
        EXPECT_FALSE(loan.folder.exists(journal));
        // An import into a loan that was never disturbed. Equal bytes show that the half-made
        // change was undone before the payment was posted, and not posted on top of.
        ImportedLoan fresh(kHouse);
        fresh.import(csv);
        EXPECT_TRUE(sameLoanBytes(loan.bytes(), fresh.bytes()));
    }
    {
        SCOPED_TRACE("a journal that does not match the file");
        ImportedLoan loan(kHouse);
        const std::string journal = journalNameOf("HOUSE.MLY");
        // The journal is made for a file whose record 1 differs from this loan's, so neither its
        // old nor its new contents of that record are what the loan holds. Rolling back from it
        // would put foreign figures into the loan.
        const std::string leftJournal = journalOfChange(withRecord(loan.bytes(), 1, stateRecord(1.0, 2.0f, 3.0f)),
                                                        {{1, stateRecord(4.0, 5.0f, 6.0f)}});
        loan.folder.writeFile(journal, leftJournal);
        const std::string before = loan.bytes();
        const TaskResult refused = loan.import(csv);
        EXPECT_EQ(refused.exitStatus, 1);
        EXPECT_EQ(refused.standardError, "pennywardston: HOUSE.MLY: " + journalMismatchText("HOUSE.MLY") + "\n");
        EXPECT_TRUE(sameLoanBytes(loan.bytes(), before));
        // The refusal leaves the journal in place, byte for byte, as well as the loan.
        EXPECT_EQ(loan.folder.readFile(journal), leftJournal);
    }
    {
        SCOPED_TRACE("a damaged file, an unknown loan");
        TempFolder folder;
        // Month-day 1305 would be the fifth day of a thirteenth month, so record 1 cannot be a
        // payment.
        writeLoan(folder, "BAD.MLY", headerRecord(1215, 1989, 150.0f),
                  {paymentRecord(1305, 1990, 500.0, 9.5f, 50.0f, 150.0f), stateRecord(400.0, 9.5f, 50.0f)});
        const std::string before = folder.readFile("BAD.MLY");
        // Both ways of running must refuse alike: a dry run skips the lock but not the checks on
        // the file.
        for (bool dryRun : {false, true}) {
            const TaskResult damaged = importPayments(folder.handle(), "BAD", "lender.csv", csv, {.dryRun = dryRun});
            EXPECT_EQ(damaged.exitStatus, 1);
            EXPECT_EQ(damaged.standardError,
                      "pennywardston: BAD.MLY: record 1 holds no real date (month-day 1305, year 1990)\n");
            const TaskResult unknown = importPayments(folder.handle(), "HOUSE", "lender.csv", csv, {.dryRun = dryRun});
            EXPECT_EQ(unknown.standardError, "pennywardston: HOUSE: no such loan in " + folder.path().string() + "\n");
        }
        EXPECT_TRUE(sameLoanBytes(folder.readFile("BAD.MLY"), before));
    }
}

// The dry run shows the payments as --export shows them once imported, and writes nothing.
TEST(LoanImport, ADryRunShowsTheImportedPaymentsAsTheExportWouldAndWritesNothing) {
    TypedLoan loan(kHouse);
    loan.type({kHouseHistory.begin(), kHouseHistory.begin() + 3});
    const std::vector<HistoryStep> rest(kHouseHistory.begin() + 3, kHouseHistory.end());
    // Here 210.00 is the escrow still in force, since only three payments are typed. The change to
    // 250.00 comes with the fourth, the first row of this statement.
    const std::string csv = statementOf(rest, "1050.00", "210.00", "7.250");
    const std::string before = loan.bytes();

    const TaskResult dry = importPayments(loan.folder(), "HOUSE", "lender.csv", csv, {.dryRun = true});
    EXPECT_EQ(dry.exitStatus, 0);
    EXPECT_EQ(dry.standardError, "");
    EXPECT_TRUE(sameLoanBytes(loan.bytes(), before));
    // A typed loan keeps its folder inside its virtual console, hence the longer path.
    EXPECT_EQ(loan.vc.folder.names(), std::vector<std::string>{"HOUSE.MLY"});

    // The real import must follow the dry run. It supplies the expected rows, and had it come
    // first the dry run would have found the payments already recorded.
    ASSERT_EQ(importPayments(loan.folder(), "HOUSE", "lender.csv", csv, {}).exitStatus, 0);
    const std::vector<CsvRecord> exported = readCsv(exportLoan(loan.folder(), "HOUSE", ExportedReport::Payments).standardOutput);
    std::vector<CsvRecord> expected = {exported.front()};
    // Keeps the header and skips five records: the header itself, the one row that stands before
    // the first payment, and the three payments typed earlier. What remains is payments 4 to 10.
    expected.insert(expected.end(), exported.begin() + 1 + 1 + 3, exported.end());
    EXPECT_EQ(readCsv(dry.standardOutput), expected);
    // Pins the expected side to a header and seven payments, numbered from 4 and with the new
    // escrow in the first, so that two outputs wrong in the same way do not pass as equal.
    EXPECT_EQ(expected.size(), 1u + 7u);
    EXPECT_EQ(expected[1][0], "4");
    EXPECT_EQ(expected[1][5], "250.00");
}

// The CSV's Date column is a decoy with no dates in it, and Posted is not a heading the import
// knows by itself. Only the option can make this statement readable.
TEST(LoanImport, TheColumnsOptionNamesTheColumnsOutright) {
    const std::string csv =
        "Posted,Amount,Date,Balance\r\n2019-04-15,1200.00,not the date,1\r\n2019-05-15,1050.00,,2\r\n";
    ImportedLoan canonical(kHouse);
    canonical.import("date,payment\r\n2019-04-15,1200.00\r\n2019-05-15,1050.00\r\n");

    std::string problem;
    // Headers match in any case, posted for Posted and AMOUNT for Amount, and a space after the
    // comma does not become part of the field's name.
    const std::optional<ColumnNames> names = readColumnNames("date=posted, payment=AMOUNT", problem);
    ASSERT_TRUE(names.has_value()) << problem;
    ImportedLoan loan(kHouse);
    // The differences are the lender's figure less ours: 1.00 - 119735.00 = -119734.00. They are
    // reported on standard error for each row, yet the payments are still posted, as the
    // comparison with the plain CSV shows.
    const TaskResult result = loan.import(csv, {.columns = *names});
    // The file's balances are the lender's, held against the posting's.
    EXPECT_EQ(result.standardError,
              "pennywardston: lender.csv: line 2: 2019-04-15 balance: lender 1.00, ours 119735.00, difference -119734.00\n"
              "pennywardston: lender.csv: line 3: 2019-05-15 balance: lender 2.00, ours 119618.40, difference -119616.40\n");
    EXPECT_TRUE(sameLoanBytes(loan.bytes(), canonical.bytes()));

    // Without the option the Date column is the date, and its cells are none.
    EXPECT_EQ(ImportedLoan(kHouse).import(csv).standardError,
              "pennywardston: lender.csv: line 2: date not the date is not a date (YYYY-MM-DD, MM/DD/YYYY, MM/DD/YY or Apr 15, "
              "2019)\n");
    // The option itself is well formed, so reading it succeeds. That no column has this heading
    // can only be found once the statement's header row is read.
    const std::optional<ColumnNames> missing = readColumnNames("date=Booked", problem);
    EXPECT_EQ(ImportedLoan(kHouse).import(csv, {.columns = *missing}).standardError,
              "pennywardston: lender.csv: line 1: no column headed Booked (named for the date with --columns)\n");
    // Two fields may be given the same heading without an error from the option's reader, even in
    // different case. The clash is found when both lead to column 4.
    const std::optional<ColumnNames> twice = readColumnNames("payment=Balance,escrow=balance", problem);
    EXPECT_EQ(ImportedLoan(kHouse).import(csv, {.columns = *twice}).standardError,
              "pennywardston: lender.csv: line 1: column 4 (Balance) would give both the payment and the escrow; name "
              "the columns with --columns\n");
}

// Tests the option's reader alone, without a statement: it checks the form of each pair, the
// field's name and that no field is named twice.
TEST(LoanImport, AColumnsOptionThatNamesNoColumnSaysWhy) {
    struct Case {
        std::string option;
        std::string problem;
    };
    // A lone comma counts as no pair at all, the same as an empty option. The fields rate and
    // rate_percent are two names for one field, so giving both is a repeat even though the words
    // differ.
    const std::vector<Case> cases = {
        {"", "--columns: no FIELD=HEADER pair (write, e.g., date=Posted,payment=Amount)"},
        {",", "--columns: no FIELD=HEADER pair (write, e.g., date=Posted,payment=Amount)"},
        {"date", "--columns: date names no column (write FIELD=HEADER)"},
        {"pmt=Amount", "--columns: unknown field pmt (date, payment, principal, interest, escrow, balance or rate)"},
        {"date=Posted,date=Booked", "--columns: the date is named twice"},
        {"rate=Rate,rate_percent=APR", "--columns: the rate is named twice"},
        {"payment=", "--columns: payment= names no column (write payment=HEADER)"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(readColumnNames(c.option, problem).has_value()) << c.option;
        EXPECT_EQ(problem, c.problem) << c.option;
    }
    std::string problem;
    // A comma too many names nothing.
    const std::optional<ColumnNames> names =
        readColumnNames("Rate_Percent=APR,balance=Unpaid Principal,,interest= Int ,", problem);
    ASSERT_TRUE(names.has_value());
    // `given` is indexed by field and not by the order of the pairs. The field's name is matched
    // in any case, while the header is kept as written, including the space inside Unpaid
    // Principal and those around Int.
    EXPECT_EQ(names->given[static_cast<std::size_t>(StatementField::Rate)], "APR");
    EXPECT_EQ(names->given[static_cast<std::size_t>(StatementField::Balance)], "Unpaid Principal");
    EXPECT_EQ(names->given[static_cast<std::size_t>(StatementField::Interest)], " Int ");
    // A field the option does not mention stays without a value, which is different from one given
    // an empty header; that is refused above.
    EXPECT_FALSE(names->given[static_cast<std::size_t>(StatementField::Date)].has_value());
}

}  // namespace
}  // namespace pennywardston
