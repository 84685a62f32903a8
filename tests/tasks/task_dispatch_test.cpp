/*
 * Runs whole tasks on loan files in a temporary folder and prints their results into streams the
 * tests own, so both halves of a command are checked without starting the program. runTask returns
 * a TaskResult holding the two texts and a status; printTaskResult then writes them and gives the
 * status the shell gets, which differs from the task's own when standard output fails. Some steps
 * build on earlier ones: a reconciliation follows the import it agrees with, and a damaged file
 * joins a folder already reported on.
 */
#include "tasks/task_dispatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/loan_files.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using namespace testing;

// What `result` prints and the status it ends with, standard output being `out`.
struct Printed {
    // Starts at -1, a status none of the tests expects, so a value never filled in cannot pass for
    // a real one.
    int status = -1;
    std::string standardError;
};

// Only standard error is captured; `out` stays the caller's, to reuse and close.
Printed printInto(const TaskResult& result, std::FILE* out) {
    std::FILE* err = std::tmpfile();
    Printed printed;
    printed.status = printTaskResult(result, out, err);
    // A stream opened for update must be repositioned between writing and reading; this also takes
    // the read back to the first byte. The buffer holds 4096 bytes, so a longer text would be cut
    // there.
    std::rewind(err);
    char buffer[4096];
    printed.standardError.assign(buffer, std::fread(buffer, 1, sizeof buffer, err));
    std::fclose(err);
    return printed;
}

TEST(TaskDispatch, AnImportAndAReconciliationReadTheirFileFromWhereTheProgramWasStarted) {
    TempFolder folder;
    writeLoan(folder, LoanTerms{});
    folder.writeFile("lender.csv", "date,payment\n2010-02-15,800.00\n");

    TaskRequest request;
    request.kind = TaskKind::ImportPayments;
    request.loanName = "house";
    // The path carries the folder with it; the bare name lender.csv is never handed to the task.
    request.file = (folder / "lender.csv").string();
    const TaskResult imported = runTask(folder.handle(), request);
    EXPECT_EQ(imported.exitStatus, 0) << imported.standardError;
    EXPECT_TRUE(imported.changedFolder);
    // A record keeps its date as month * 100 + day: 15 February is 2 * 100 + 15 = 215. The loan
    // was asked for as "house" and found as HOUSE.MLY.
    EXPECT_EQ(recordIn(folder.readFile("HOUSE.MLY"), 1).monthDay, 215);

    // Only the kind changes, so the same CSV is compared with the loan the import has just
    // updated. Before the import the payment would be missing from the loan.
    request.kind = TaskKind::Reconcile;
    const TaskResult reconciled = runTask(folder.handle(), request);
    EXPECT_EQ(reconciled.exitStatus, 0) << reconciled.standardOutput;
    EXPECT_FALSE(reconciled.changedFolder);

    // A FILE that cannot be read: 1 for the import, which wrote nothing, 2 for the reconciliation.
    request.file = (folder / "missing.csv").string();
    for (TaskKind kind : {TaskKind::ImportPayments, TaskKind::Reconcile}) {
        request.kind = kind;
        const TaskResult refused = runTask(folder.handle(), request);
        EXPECT_EQ(refused.exitStatus, kind == TaskKind::ImportPayments ? 1 : 2);
        EXPECT_EQ(refused.standardError,
                  "pennywardston: cannot read " + request.file + ": No such file or directory\n");
    }
}

TEST(TaskDispatch, AnAnswerStandardOutputCannotTakeEndsWithStatusOneAndSaysWhatWasDone) {
    // On Linux every write to /dev/full fails for lack of space. Texts this short can wait in the
    // stdio buffer, so the failure may show only once the stream is flushed.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    TaskResult exported;
    exported.standardOutput = "number,date\r\n";
    Printed printed = printInto(exported, full);
    EXPECT_EQ(printed.status, 1);
    EXPECT_EQ(printed.standardError, "pennywardston: cannot write to standard output\n");

    // With changedFolder set, the user must still learn that the payment was posted, or might
    // import it again.
    TaskResult imported;
    imported.standardOutput = "HOUSE.MLY: imported 1 payment (2010-02-15) from lender.csv; balance 99700.00\n";
    imported.standardError = "pennywardston: lender.csv: line 3: 2010-02-20 -5.00 is not a payment; left out\n";
    imported.changedFolder = true;
    printed = printInto(imported, full);
    EXPECT_EQ(printed.status, 1);
    // The task's own warnings come first. Its report then follows as an error line, its newline
    // replaced: "balance 99700.00" runs on into ", but cannot write the report to standard
    // output".
    EXPECT_EQ(printed.standardError, imported.standardError +
                                         "pennywardston: HOUSE.MLY: imported 1 payment (2010-02-15) from lender.csv; "
                                         "balance 99700.00, but cannot write the report to standard output\n");
    std::fclose(full);

    // Written whole: the task's own status.
    std::FILE* out = std::tmpfile();
    TaskResult differs;
    differs.exitStatus = 1;
    differs.standardOutput = "HOUSE.MLY against lender.csv: ...\n";
    printed = printInto(differs, out);
    EXPECT_EQ(printed.status, 1);
    // Status 1 is also what a failed write gives; the empty standard error shows that here it is
    // the task's.
    EXPECT_EQ(printed.standardError, "");
    std::fclose(out);
}

// --year and --payoff reach their tasks, and the status the shell gets is each answer's: 0; 1 for
// a loan that cannot be read, its good neighbours' rows still printed; 2 for a date the payment
// screen would not take.
TEST(TaskDispatch, YearAndPayoffEndWithTheirOwnStatus) {
    TempFolder folder;
    writeLoan(folder, LoanTerms{.balance = 20000.0}, 2);
    // Takes all four answers and is never read back; it only has to accept the writes.
    std::FILE* out = std::tmpfile();

    TaskRequest year;
    year.kind = TaskKind::YearTotals;
    year.year = 2010;
    EXPECT_EQ(printInto(runTask(folder.handle(), year), out).status, 0);
    folder.writeFile("BOAT.MLY", "");
    const TaskResult withDamage = runTask(folder.handle(), year);
    // Each of the two payments is 100.00 principal, 500.00 interest and 200.00 escrow, hence
    // 200.00, 1000.00, 400.00 and a total of 1600.00.
    EXPECT_EQ(withDamage.standardOutput,
              "loan,payments,principal,interest,escrow,total\r\nHOUSE,2,200.00,1000.00,400.00,1600.00\r\n");
    const Printed damaged = printInto(withDamage, out);
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.standardError, "pennywardston: BOAT.MLY: not a loan file (0 bytes; a loan file has 12000)\n");

    TaskRequest payoff;
    payoff.kind = TaskKind::Payoff;
    payoff.loanName = "HOUSE";
    // The order is month, day, year: this is 1 April 2010, after the last payment of 15 March. The
    // 1 March tried next falls before it.
    payoff.payoffDate = CalendarDate{4, 1, 2010};
    EXPECT_EQ(printInto(runTask(folder.handle(), payoff), out).status, 0);
    payoff.payoffDate = CalendarDate{3, 1, 2010};
    const Printed early = printInto(runTask(folder.handle(), payoff), out);
    EXPECT_EQ(early.status, 2);
    EXPECT_EQ(early.standardError, "pennywardston: HOUSE.MLY: 2010-03-01 is before the last payment (2010-03-15); a "
                                   "payoff is posted on it or later\n");
    std::fclose(out);
}

}  // namespace
}  // namespace pennywardston
