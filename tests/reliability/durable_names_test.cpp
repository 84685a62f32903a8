// Every operation that gives, renames or removes a name in the loans' folder (a new loan, a
// change's journal, a rollback, a deletion, an orphan journal removed) syncs the folder once the
// names are as it leaves them, and before it says it is done: a crash of the machine then finds
// the folder's names as they are, and a folder sync that fails never lets it say it is done.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/failure.h"
#include "console/command_interpreter.h"
#include "loan/loan_file.h"
#include "loan/loan_journal.h"
#include "support/faulty_file_system.h"
#include "support/loan_files.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using testing::FaultyFileSystem;
using testing::TempFolder;
using Call = FaultyFileSystem::Call;
using Names = std::vector<std::string>;

const std::string kName = "HOUSE.MLY";
const LoanRecord kNewState = testing::stateRecord(1234.5, 7.25f, 80.0f);
const LoanRecord kNewHeader = testing::headerRecord(1231, 1999, 321.0f);

void putLoan(const TempFolder& folder) { testing::writeLoanWithPayments(folder, kName, 3); }

// A change of records 4 and 500 stopped with record 4 written: the journal beside the file.
void putHalfMadeChange(const TempFolder& folder) {
    putLoan(folder);
    const std::string before = folder.readFile(kName);
    folder.writeFile(journalNameOf(kName), testing::journalOfChange(before, {{4, kNewState}, {500, kNewHeader}}));
    folder.writeFile(kName, testing::withRecord(before, 4, kNewState));
}

void createLoan(const Folder& folder) {
    const testing::LoanTerms terms;
    createLoanFile(folder, kName, terms.recordsAfter(0)[0], terms.header());
}

struct NameChange {
    const char* what;
    std::function<void(const TempFolder&)> make;
    // The operation on the folder reached through `faulty`.
    std::function<void(const Folder&, FaultyFileSystem& faulty)> run;
    // What it says when it is done: "" or its Failure's text.
    std::string done;
    Names names;
};

void PrintTo(const NameChange& change, std::ostream* out) { *out << change.what; }

const NameChange kNameChanges[] = {
    {"a new loan", [](const TempFolder&) {}, [](const Folder& folder, FaultyFileSystem&) { createLoan(folder); }, "",
     {kName}},
    {"a new loan renamed into place, the file system having no hard links", [](const TempFolder&) {},
     [](const Folder& folder, FaultyFileSystem& faulty) {
         faulty.failOn(Call::Link, kName, 0, EPERM);
         createLoan(folder);
     },
     "", {kName}},
    {"a new loan where an earlier loan of its name left its journal",
     [](const TempFolder& folder) { folder.writeFile(journalNameOf(kName), "left"); },
     [](const Folder& folder, FaultyFileSystem&) { createLoan(folder); }, "", {kName}},
    {"a change of several records, its journal made and removed", putLoan,
     [](const Folder& folder, FaultyFileSystem&) {
         LoanFile::open(folder, kName).writeTogether({{4, kNewState}, {500, kNewHeader}});
     },
     "", {kName}},
    {"a change undone in the same run, its journal removed", putLoan,
     [](const Folder& folder, FaultyFileSystem& faulty) {
         LoanFile file = LoanFile::open(folder, kName);
         faulty.failOn(Call::Write, kName, 1);
         file.writeTogether({{4, kNewState}, {500, kNewHeader}});
     },
     "HOUSE.MLY: injected failure; the change was undone, the loan is as it was", {kName}},
    {"a half-made change rolled back at the next open", putHalfMadeChange,
     [](const Folder& folder, FaultyFileSystem&) { LoanFile::open(folder, kName); }, "", {kName}},
    {"a journal cut short removed at the next open",
     [](const TempFolder& folder) {
         putLoan(folder);
         folder.writeFile(journalNameOf(kName), "PWJRNL2\n");
     },
     [](const Folder& folder, FaultyFileSystem&) { LoanFile::open(folder, kName); }, "", {kName}},
    {"a loan deleted", putLoan,
     [](const Folder& folder, FaultyFileSystem&) { CommandInterpreter(folder).run("DEL " + kName); }, "", {}},
    {"the journal of a deleted loan discarded", [](const TempFolder& folder) { folder.writeFile(journalNameOf(kName), ""); },
     [](const Folder& folder, FaultyFileSystem&) { discardStaleJournal(folder, kName); }, "", {}},
    {"an orphan journal removed at start-up",
     [](const TempFolder& folder) {
         putLoan(folder);
         folder.writeFile(journalNameOf("CAR.DLY"), "");
     },
     [](const Folder& folder, FaultyFileSystem&) { removeOrphanJournals(folder); }, "", {kName}},
};

struct Outcome {
    std::string said;
    Names names;
    // The names of every folder a crash of the machine right after it can leave.
    std::set<Names> namesAfterACrash;
    long folderSyncs = 0;
};

// `change` run once, the folder's sync numbered `failingSync` (from 0) failing, or none.
Outcome runOnce(const NameChange& change, int failingSync = -1) {
    TempFolder folder;
    change.make(folder);
    FaultyFileSystem faulty;
    const Folder watched = faulty.watch(folder.handle());
    if (failingSync >= 0) faulty.failOn(Call::SyncFolder, "", failingSync);
    Outcome outcome;
    try {
        change.run(watched, faulty);
    } catch (const Failure& failure) {
        outcome.said = failure.what();
    }
    outcome.names = folder.names();
    for (const testing::FolderImage& image : faulty.crashImages()) {
        Names names;
        for (const auto& [name, bytes] : image) names.push_back(name);
        outcome.namesAfterACrash.insert(names);
    }
    outcome.folderSyncs = faulty.callsOf(Call::SyncFolder);
    return outcome;
}

class DurableNames : public ::testing::TestWithParam<NameChange> {};

TEST_P(DurableNames, TheFolderIsSyncedOnceItsNamesAreChangedAndBeforeTheOperationSaysItIsDone) {
    const NameChange& change = GetParam();
    const Outcome clean = runOnce(change);
    EXPECT_EQ(clean.said, change.done);
    EXPECT_EQ(clean.names, change.names);
    EXPECT_EQ(clean.namesAfterACrash, std::set<Names>{change.names});
    for (int sync = 0; sync < clean.folderSyncs; ++sync) {
        SCOPED_TRACE("the folder's sync " + std::to_string(sync) + " failing");
        EXPECT_NE(runOnce(change, sync).said, change.done);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryNameChange, DurableNames, ::testing::ValuesIn(kNameChanges));

// A change's journal is on disk, name and all, before the first record is written in place: a
// crash of the machine at that write finds the journal beside the loan.
TEST(DurableJournal, TheJournalsNameIsOnDiskBeforeTheFirstRecordIsWrittenInPlace) {
    TempFolder folder;
    putLoan(folder);
    const std::string before = folder.readFile(kName);
    FaultyFileSystem faulty;
    LoanFile file = LoanFile::open(faulty.watch(folder.handle()), kName);
    // Where the loan's first write in place falls, counted from the open, in the same change
    // made in a folder of its own.
    long firstWriteInPlace = -1;
    {
        TempFolder rehearsal;
        putLoan(rehearsal);
        FaultyFileSystem counting;
        LoanFile same = LoanFile::open(counting.watch(rehearsal.handle()), kName);
        const long start = counting.count();
        same.writeTogether({{4, kNewState}, {500, kNewHeader}});
        for (const FaultyFileSystem::WriteCall& write : counting.writes())
            if (write.name == kName && firstWriteInPlace < 0) firstWriteInPlace = write.call - start;
    }
    ASSERT_GE(firstWriteInPlace, 0);
    faulty.killAt(faulty.count() + firstWriteInPlace);
    EXPECT_THROW(file.writeTogether({{4, kNewState}, {500, kNewHeader}}), testing::SimulatedKill);
    const std::vector<testing::FolderImage> images = faulty.crashImages();
    ASSERT_FALSE(images.empty());
    for (const testing::FolderImage& image : images) {
        EXPECT_EQ(image.count(journalNameOf(kName)), 1u);
        EXPECT_EQ(testing::firstDifferentRecord(image.at(kName), before), 0);
    }
}

}  // namespace
}  // namespace pennywardston
