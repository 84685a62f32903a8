/*
 * Tests checkFolder, which looks over a folder of loan files and returns its findings as a
 * TaskResult: report lines, error text and an exit status. Each test fills a TempFolder of its
 * own, hands its handle to checkFolder and compares the result word for word or line by line, so
 * no state passes between tests. Where the check must leave the folder untouched, snapshot is
 * taken before and after and the two are compared. Setup order matters: a journal is built from
 * the bytes of its loan, so the loan has to be written first, and locks or permissions come last.
 */
#include "tasks/folder_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "loan/loan_journal.h"
#include "os/folder_lock.h"
#include "support/child_process.h"
#include "support/folder_lock_in_child.h"
#include "support/loan_files.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using namespace testing;

// Every entry of a folder with what can change about it: its bytes, mode and times.
struct EntryState {
    std::string bytes;
    mode_t mode;
    struct timespec modified;
    struct timespec changed;

    // The change time is compared as well because a program can set a file's modification time
    // back, but not its change time. A rewrite with the same bytes therefore still shows.
    bool operator==(const EntryState& other) const {
        return bytes == other.bytes && mode == other.mode && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
               changed.tv_nsec == other.changed.tv_nsec;
    }
};

// Maps each name in the folder to its state, plus "." for the folder itself. lstat describes a
// symbolic link and not its target, and only regular files have their bytes read.
std::map<std::string, EntryState> snapshot(const TempFolder& folder) {
    std::map<std::string, EntryState> entries;
    for (const std::string& name : folder.names()) {
        struct stat status {};
        ::lstat((folder / name).c_str(), &status);
        entries[name] = {S_ISREG(status.st_mode) ? folder.readFile(name) : "", status.st_mode, status.st_mtim,
                         status.st_ctim};
    }
    struct stat self {};
    ::stat(folder.path().c_str(), &self);
    // Creating and then deleting a file leaves the same names behind but alters the folder's own
    // times, so this entry catches it.
    entries["."] = {"", self.st_mode, self.st_mtim, self.st_ctim};
    return entries;
}

void writeDamagedFolder(const TempFolder& folder) {
    writeLoanWithPayments(folder, "HOUSE.MLY", 6, 120000.0);
    writeLoanWithPayments(folder, "CAR.DLY", 0, 12000.0);
    folder.writeFile("SHORT.MLY", std::string(100, 'x'));
    std::vector<LoanRecord> payments;
    // Month-day 0 is what marks the state record. With 105 in all these records, the search for it
    // runs to the end and finds none.
    for (int k = 0; k < kLastPaymentRecord; ++k) payments.push_back(paymentRecord(105, 1990, 500.0, 9.5f, 50.0f, 150.0f));
    writeLoan(folder, "NOSTATE.MLY", headerRecord(1215, 1989, 150.0f), payments);
    // The single payment is record 1, which makes the state record with the NaN balance record 2,
    // the number the report gives.
    writeLoan(folder, "NAN.DLY", headerRecord(1215, 1989, 150.0f),
              {paymentRecord(105, 1990, 500.0, 9.5f, 50.0f, 150.0f),
               stateRecord(std::numeric_limits<double>::quiet_NaN(), 9.5f, 50.0f)});
    writeLoanWithPayments(folder, "HALF.MLY", 2);
    // With two payments, the state record is record 3, the one this journal is about. The loan
    // file itself stays whole, so the journal alone is what gets HALF.MLY reported.
    folder.writeFile(journalNameOf("HALF.MLY"), journalOfChange(folder.readFile("HALF.MLY"), {{3, stateRecord(1.0, 2.0f, 3.0f)}}));
    // Not listed, so not loans: a lower-case extension, a name too long, another extension.
    writeLoanWithPayments(folder, "boat.mly", 1);
    // Nine characters stand before the extension. Its 100 bytes are those of SHORT.MLY, so if it
    // were listed it would add a "not a loan file" line to the report.
    folder.writeFile("LONGNAMED.MLY", std::string(100, 'x'));
    folder.writeFile("NOTES.TXT", "pay the car in May\n");
}

TEST(FolderCheck, EveryListedLoanGetsItsLineAndADamagedOneFailsTheCheck) {
    TempFolder folder;
    writeDamagedFolder(folder);
    const TaskResult result = checkFolder(folder.handle());
    // Lines come in name order, not in the order the files were written, and a damaged loan does
    // not keep those after it from being checked.
    EXPECT_EQ(result.standardOutput,
              "CAR.DLY: ok (0 payments, balance 12000.00)\n"
              "HALF.MLY: an interrupted change waits to be rolled back; starting pennywardston in this folder does it\n"
              "HOUSE.MLY: ok (6 payments, balance 119400.00)\n"
              "NAN.DLY: record 2 (the state record): the balance is not a number\n"
              "NOSTATE.MLY: no state record (no record from 1 to 499 has month-day 0)\n"
              "SHORT.MLY: not a loan file (100 bytes; a loan file has 12000)\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitStatus, 1);
}

TEST(FolderCheck, AJournalWhoseLoanIsNotInTheFolderIsNamedAndFailsTheCheck) {
    TempFolder folder;
    writeLoanWithPayments(folder, "HOUSE.MLY", 6, 120000.0);
    // CAR.DLY moved to another folder, or deleted, in the middle of a change.
    writeLoanWithPayments(folder, "CAR.DLY", 1);
    // The journal needs the bytes of CAR.DLY, so it is written before the loan is removed.
    folder.writeFile(journalNameOf("CAR.DLY"), journalOfChange(folder.readFile("CAR.DLY"), {{2, stateRecord(1.0, 2.0f, 3.0f)}}));
    std::filesystem::remove(folder / "CAR.DLY");
    const auto before = snapshot(folder);
    const TaskResult result = checkFolder(folder.handle());
    // Journals without a loan come after the loans, although ".CAR.DLY.pw-journal" would sort
    // before "HOUSE.MLY".
    EXPECT_EQ(result.standardOutput,
              "HOUSE.MLY: ok (6 payments, balance 119400.00)\n"
              ".CAR.DLY.pw-journal: an unfinished change of CAR.DLY, which is not in this folder (moved or deleted "
              "during a change?)\n");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(snapshot(folder), before);
}

// Entries of a journal's shape around no file name are no journal of any loan: not named, and no
// failure to look for unfinished changes.
TEST(FolderCheck, AJournalsShapeAroundNoFileNameIsNotTakenForAJournal) {
    TempFolder folder;
    writeLoanWithPayments(folder, "HOUSE.MLY", 6, 120000.0);
    // A journal is named "." + loan + ".pw-journal". Taking those ends away leaves an empty name,
    // "." and "..", none of which can be a file's name.
    for (const char* name : {"..pw-journal", "...pw-journal", "....pw-journal"}) folder.writeFile(name, "");
    const auto before = snapshot(folder);
    const TaskResult result = checkFolder(folder.handle());
    EXPECT_EQ(result.standardOutput, "HOUSE.MLY: ok (6 payments, balance 119400.00)\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(snapshot(folder), before);
}

TEST(FolderCheck, WritesNothingAtAllAlsoInAReadOnlyFolderWhileTheProgramHoldsIt) {
    TempFolder folder;
    writeDamagedFolder(folder);
    const auto before = snapshot(folder);
    FolderLock running = FolderLock::take(folder.handle());
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                    std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // Removing the write permissions changes the folder's mode and change time, so the check is
    // measured against this second snapshot. The first one serves only to show that the number of
    // entries stayed the same.
    const auto readOnly = snapshot(folder);

    EXPECT_EQ(checkFolder(folder.handle()).exitStatus, 1);
    EXPECT_EQ(snapshot(folder), readOnly);
    EXPECT_FALSE(folder.exists("LIST.DIR"));
    EXPECT_EQ(before.size(), readOnly.size());
}

// An import or the program at work in the folder: its change under way is not one that a start
// of pennywardston, which its lock refuses, would finish.
TEST(FolderCheck, AChangeWhileAnotherProgramWorksInTheFolderIsToBeTriedAgainAfterIt) {
    TempFolder folder;
    writeLoanWithPayments(folder, "HOUSE.MLY", 6, 120000.0);
    writeLoanWithPayments(folder, "HALF.MLY", 2);
    folder.writeFile(journalNameOf("HALF.MLY"), journalOfChange(folder.readFile("HALF.MLY"), {{3, stateRecord(1.0, 2.0f, 3.0f)}}));
    // The files are as in an interrupted change. Only the lock held by another process turns the
    // message into "a change is being made", so it has to be held while the check runs.
    FolderLockInChild importing(folder.path());
    const TaskResult result = checkFolder(folder.handle());
    EXPECT_EQ(result.standardOutput,
              "HALF.MLY: a change is being made to it (another pennywardston is working in this folder); try again "
              "when it is done\n"
              "HOUSE.MLY: ok (6 payments, balance 119400.00)\n");
    EXPECT_EQ(result.exitStatus, 1);
}

TEST(FolderCheck, AFolderOfWholeLoansPassesAndAnEmptyOneSaysSo) {
    TempFolder whole;
    writeLoanWithPayments(whole, "HOUSE.MLY", 6, 120000.0);
    writeLoanWithPayments(whole, "CAR.DLY", 1, 12000.0);
    TaskResult result = checkFolder(whole.handle());
    EXPECT_EQ(result.standardOutput,
              "CAR.DLY: ok (1 payment, balance 11900.00)\nHOUSE.MLY: ok (6 payments, balance 119400.00)\n");
    EXPECT_EQ(result.exitStatus, 0);

    TempFolder empty;
    // A file that is not a loan does not count: the folder is still reported as having no loan
    // files, and passes.
    empty.writeFile("NOTES.TXT", "");
    result = checkFolder(empty.handle());
    EXPECT_EQ(result.standardOutput, "no loan files in " + empty.path().string() + "\n");
    EXPECT_EQ(result.exitStatus, 0);
}

TEST(FolderCheck, TwentyLoansAreAsManyAsTheProgramHandles) {
    TempFolder folder;
    std::string expected;
    for (int k = 1; k <= 20; ++k) {
        // The zero makes name order the same as number order, so the expected text can be built up
        // in the loop.
        const std::string name = std::string(k < 10 ? "LOAN0" : "LOAN") + std::to_string(k) + ".MLY";
        writeLoanWithPayments(folder, name, 1);
        expected += name + ": ok (1 payment, balance 49900.00)\n";
    }
    const TaskResult result = checkFolder(folder.handle());
    EXPECT_EQ(result.standardOutput, expected);
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitStatus, 0);
}

TEST(FolderCheck, MoreLoansThanTheProgramHandlesFailTheCheck) {
    TempFolder folder;
    // Without a leading zero the names sort as LOAN1, LOAN10 to LOAN19, LOAN2, LOAN20 to LOAN22,
    // then LOAN3 to LOAN9, which puts LOAN9 at index 21.
    for (int k = 1; k <= 22; ++k) writeLoanWithPayments(folder, "LOAN" + std::to_string(k) + ".MLY", 1);
    const TaskResult result = checkFolder(folder.handle());
    EXPECT_EQ(result.exitStatus, 1);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = result.standardOutput.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(result.standardOutput.substr(start, end - start));
    // Twenty-two loans and the closing line about the limit. The assertion stops the test here,
    // since the lines below index into the vector.
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[0], "LOAN1.MLY: ok (1 payment, balance 49900.00)");
    EXPECT_EQ(lines[21], "LOAN9.MLY: ok (1 payment, balance 49900.00)");
    EXPECT_EQ(lines[22], "22 loan files: the program handles at most twenty in one folder");
}

TEST(FolderCheck, AFolderThatCannotBeListedIsOneLineOnStandardError) {
    TempFolder folder;
    // Held by a descriptor, but not to be read by whoever runs the check (searched, not read).
    std::filesystem::create_directory(folder / "SEALED");
    // Opened before the mode changes: 0100 leaves the owner only the search bit, so opening the
    // folder for reading afterwards would be refused.
    const Folder sealed = Folder::open(folder / "SEALED");
    ASSERT_EQ(::chmod((folder / "SEALED").c_str(), 0100), 0);
    // Permission bits do not hold back root, so the check runs unprivileged in a child. The child
    // has its own memory, so the three results come back joined in one string.
    const std::string said = runInChild(
        [&] {
            const TaskResult result = checkFolder(sealed);
            return std::to_string(result.exitStatus) + "|" + result.standardOutput + "|" + result.standardError;
        },
        ChildOptions{.unprivileged = true});
    ::chmod((folder / "SEALED").c_str(), 0700);
    EXPECT_EQ(said, "1||pennywardston: cannot list " + (folder / "SEALED").string() + ": Permission denied\n");
}

}  // namespace
}  // namespace pennywardston
