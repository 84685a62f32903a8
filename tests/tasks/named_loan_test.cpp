// A folder given where a task wants the NAME of a loan ("pennywardston --export ~/loans", the
// name forgotten): every task on one loan says it is a folder, names the loans it holds and gives
// the command again with one of them, status 2; nothing is read as a loan, nothing written.
#include "tasks/named_loan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/loan_files.h"
#include "support/temp_folder.h"
#include "tasks/loan_import.h"
#include "tasks/loan_reconcile.h"
#include "tasks/task_dispatch.h"

namespace pennywardston {
namespace {

using namespace testing;

struct TaskCase {
    TaskKind kind;
    std::string typed;  // the command given again, up to the loan's name
    bool file;          // the task reads a FILE, given again after the name
    bool date = false;  // the task reads a DATE there (--payoff)
};

const std::vector<TaskCase> kTasksOnALoan = {
    {TaskKind::ExportPayments, "--export", false}, {TaskKind::ExportSchedule, "--schedule", false},
    {TaskKind::HtmlPage, "--html", false},         {TaskKind::ImportPayments, "--import", true},
    {TaskKind::Reconcile, "--reconcile", true},    {TaskKind::Payoff, "--payoff", false, true},
};

class FolderAsName : public ::testing::Test {
protected:
    FolderAsName() {
        writeLoan(working, "BOAT.MLY", LoanTerms{}.header(), LoanTerms{}.recordsAfter(0));
        statement.writeFile("lender.csv", "date,payment\n2010-02-15,800.00\n");
    }

    // `name` handed to the task as its NAME.
    TaskResult run(const TaskCase& task, const std::string& name) const {
        TaskRequest request;
        request.kind = task.kind;
        request.loanName = name;
        if (task.file) request.file = file();
        if (task.date) request.payoffDate = CalendarDate{2, 15, 2010};
        return runTask(working.handle(), request);
    }
    std::string file() const { return (statement / "lender.csv").string(); }
    // " FILE" (" DATE") for a task that reads one.
    std::string fileAfter(const TaskCase& task) const {
        return task.file ? " " + file() : task.date ? " 2010-02-15" : "";
    }

    TempFolder working;    // where the program works: BOAT
    TempFolder given;      // the folder typed in place of the loan's name
    TempFolder statement;  // the FILE of an import or a reconciliation
};

TEST_F(FolderAsName, EveryTaskOnALoanNamesTheLoansAndGivesTheCommandAgain) {
    writeLoan(given, "HOUSE.MLY", LoanTerms{}.header(), LoanTerms{}.recordsAfter(2));
    writeLoan(given, "CAR.DLY", LoanTerms{}.header(), LoanTerms{}.recordsAfter(0));
    given.writeFile("NOTES.TXT", "not a loan");
    const std::vector<std::string> before = given.names();
    const std::string path = given.path().string();
    for (const TaskCase& task : kTasksOnALoan) {
        SCOPED_TRACE(task.typed);
        const TaskResult result = run(task, path);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError, "pennywardston: " + path + " is a folder, not a loan; it holds CAR, HOUSE (give one: "
                                        "pennywardston " + task.typed + " CAR" + fileAfter(task) + " " + path + ")\n");
        EXPECT_FALSE(result.changedFolder);
    }
    EXPECT_EQ(given.names(), before);
    // The command it gives works.
    TaskRequest again;
    again.kind = TaskKind::ExportPayments;
    again.loanName = "CAR";
    EXPECT_EQ(runTask(given.handle(), again).exitStatus, 0);
}

// The command given again asks the same of the loan: every other option comes back with its
// value (an import typed as a dry run is never given again as one that writes), before "--"
// where the word after NAME needs it.
TEST_F(FolderAsName, TheCommandGivenAgainKeepsEveryOtherOption) {
    writeLoan(given, "CAR.DLY", LoanTerms{}.header(), LoanTerms{}.recordsAfter(0));
    const std::string path = given.path().string();
    struct Case {
        TaskKind kind;
        std::vector<std::string> options;
        std::string file;   // "" for none
        std::string again;  // after "(give one: pennywardston "
    };
    const std::vector<Case> cases = {
        {TaskKind::ImportPayments, {"--dry-run", "--columns", "date=Posted"}, "lender.csv",
         "--import CAR lender.csv --dry-run --columns date=Posted " + path},
        {TaskKind::ImportPayments, {"--dry-run"}, "-lender.csv", "--import CAR --dry-run -- -lender.csv " + path},
        {TaskKind::Reconcile, {"--skip", "Type=Escrow Disbursement", "--from", "2010-02-01"}, "lender.csv",
         "--reconcile CAR lender.csv --skip 'Type=Escrow Disbursement' --from 2010-02-01 " + path},
        {TaskKind::ExportSchedule, {"--every", "14-days", "--payment", "600"}, "",
         "--schedule CAR --every 14-days --payment 600 " + path},
        {TaskKind::HtmlPage, {"--payment", "1500"}, "", "--html CAR --payment 1500 " + path},
        {TaskKind::Payoff, {"--through", "2010-02-20"}, "", "--payoff CAR 2010-02-15 --through 2010-02-20 " + path},
    };
    const std::string csv = "date,payment\n2010-02-15,800.00\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.again);
        TaskResult result;
        if (c.kind == TaskKind::ImportPayments) {
            result = importPayments(working.handle(), path, c.file, csv, {.typedFile = c.file, .optionsAgain = c.options});
        } else if (c.kind == TaskKind::Reconcile) {
            result = reconcileLoan(working.handle(), path, c.file, csv, {.typedFile = c.file, .optionsAgain = c.options});
        } else {
            TaskRequest request;
            request.kind = c.kind;
            request.loanName = path;
            request.optionsAgain = c.options;
            if (c.kind == TaskKind::Payoff) request.payoffDate = CalendarDate{2, 15, 2010};
            result = runTask(working.handle(), request);
        }
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.standardError,
                  "pennywardston: " + path + " is a folder, not a loan; it holds CAR (give one: pennywardston " + c.again + ")\n");
    }
}

TEST_F(FolderAsName, TheLoansAreGivenAsTheyMustBeTypedAndTheFolderAsTheShellTakesItBack) {
    const std::string base = given.path().string();  // letters, digits, "/", "-" and "_" only
    struct Case {
        const char* what;
        std::string subfolder;           // of `given`, the folder typed
        std::vector<std::string> loans;  // written in it
        std::string refusal;             // after "FOLDER is a folder, not a loan"
    };
    const std::vector<Case> cases = {
        {"no loans", "empty", {}, "; it holds no loans"},
        {"a name two loans share", "twins", {"TWIN.MLY", "TWIN.DLY", "HOUSE.MLY"},
         "; it holds HOUSE, TWIN.DLY, TWIN.MLY (give one: pennywardston --export HOUSE " + base + "/twins)"},
        {"only the shared name", "pair", {"TWIN.MLY", "TWIN.DLY"},
         "; it holds TWIN.DLY, TWIN.MLY (give one: pennywardston --export TWIN.DLY " + base + "/pair)"},
        {"a blank and a quote", "ann's loans", {"HOUSE.MLY"},
         "; it holds HOUSE (give one: pennywardston --export HOUSE '" + base + "/ann'\\''s loans')"},
        {"a quote alone", "ann's", {"HOUSE.MLY"},
         "; it holds HOUSE (give one: pennywardston --export HOUSE '" + base + "/ann'\\''s')"},
    };
    const TaskCase exportTask = kTasksOnALoan.front();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path folder = given / c.subfolder;
        std::filesystem::create_directory(folder);
        for (const std::string& loan : c.loans)
            std::ofstream(folder / loan, std::ios::binary) << loanFileBytes(LoanTerms{}.header(), LoanTerms{}.recordsAfter(0));
        const TaskResult result = run(exportTask, folder.string());
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.standardError, "pennywardston: " + folder.string() + " is a folder, not a loan" + c.refusal + "\n");
    }
}

// A FILE that begins with a dash is given after "--", so that it is not read as an option; "-"
// alone (standard input) and a dash inside a word need none.
TEST_F(FolderAsName, AFileThatBeginsWithADashIsGivenAfterTheEndOfTheOptions) {
    writeLoan(given, "HOUSE.MLY", LoanTerms{}.header(), LoanTerms{}.recordsAfter(0));
    const std::string path = given.path().string();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"-", "HOUSE - "},
        {"-a", "HOUSE -- -a "},
        {"-lender.csv", "HOUSE -- -lender.csv "},
        {"a-b.csv", "HOUSE a-b.csv "},
    };
    for (const auto& [file, command] : cases) {
        SCOPED_TRACE(file);
        const NamedLoan named = findNamedLoan(working.handle(), path, {"--import", file});
        EXPECT_FALSE(named.loan);
        EXPECT_EQ(named.refusal, path + " is a folder, not a loan; it holds HOUSE (give one: pennywardston --import " +
                                     command + path + ")");
    }
}

// A name that is neither a loan nor a folder, or a loan of the folder, is what it always was.
TEST_F(FolderAsName, ALoanOrANameOfNothingIsNoFolder) {
    const TaskCase exportTask = kTasksOnALoan.front();
    given.writeFile("HOUSE.MLY", "a file, not a folder");
    for (const std::string& name : {(given / "HOUSE.MLY").string(), (given / "nothing").string(), std::string()}) {
        SCOPED_TRACE(name);
        const TaskResult result = run(exportTask, name);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.standardError, "pennywardston: " + name + ": no such loan in " + working.path().string() + "\n");
    }
    EXPECT_EQ(run(exportTask, "boat").exitStatus, 0);
}

}  // namespace
}  // namespace pennywardston
