// Every operation that writes a loan, run through the whole program with its n-th file operation
// failing, or the program killed just before it, for every n the operation's run makes (every
// call of the file system: the listing at start-up, the steps of the rollback journal, each
// record read and written). A failing run must end in the error recovery; after it, or after the
// kill, the next start must find every loan as it was before the operation or as it is after it,
// no journal left behind, and the folder otherwise unchanged. A kill is also taken for a crash of
// the machine: every folder the crash can leave (what was not yet synced lost, in part or whole)
// must start as before or after; and once an operation is done, a crash loses none of it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "loan/loan_journal.h"
#include "reliability/program_run.h"
#include "reliability/writing_operations.h"
#include "shell/program.h"
#include "support/loan_files.h"
#include "support/row_25.h"

namespace pennywardston {
namespace {

using testing::FaultyCommands;
using testing::beforeOrAfter;
using testing::ProgramRun;

using testing::kOperations;
using testing::Operation;
using testing::seedLoans;

struct Outcome {
    int status = -1;
    bool sawUnknownError = false;
    bool killed = false;
    long ioCount = 0;
    std::size_t keysLeft = 0;
    std::string whatFailed;
    // The folder once the run has ended (or was killed) and the program has been started again.
    std::map<std::string, std::string> files;
    // What a crash of the machine at the end of the run (or at the kill) can leave, each
    // started in again.
    std::vector<std::map<std::string, std::string>> afterCrashes;
    // The folder as the run left it, before any new start.
    std::map<std::string, std::string> asLeft;
    std::vector<testing::FolderImage> crashImages;
    std::vector<testing::FaultyFileSystem::WriteCall> writes;
};

enum class Fault { FailAt, KillAt, CutShortAt, FillDiskAt };

// The run of `operation` with the fault at call `at` (a write cut short after `stored` bytes).
Outcome runWith(const Operation& operation, Fault fault, long at, FaultyCommands::DeleteFault deleteFault,
                std::size_t stored = 0) {
    ProgramRun run;
    seedLoans(run.folder);
    run.seeded();
    run.commands.deleteFault = deleteFault;
    testing::queueKeys(run.device, operation.keys);
    switch (fault) {
        case Fault::FailAt:
            run.faulty.failAt(at);
            break;
        case Fault::KillAt:
            run.faulty.killAt(at);
            break;
        case Fault::CutShortAt:
            run.faulty.cutShortAt(at, stored);
            break;
        case Fault::FillDiskAt:
            run.faulty.fillDiskAt(at, stored);
            break;
    }
    Outcome outcome;
    try {
        outcome.status = runProgram(run.console, &outcome.whatFailed);
    } catch (const testing::SimulatedKill&) {
        outcome.killed = true;
    }
    EXPECT_TRUE(testing::row25StayedBlank(run.device)) << operation.what << ", I/O " << at;
    outcome.sawUnknownError = run.device.sawUnknownError();
    outcome.ioCount = run.faulty.count();
    outcome.keysLeft = run.device.keysLeft();
    outcome.asLeft = run.files();
    outcome.crashImages = run.faulty.crashImages();
    outcome.writes = run.faulty.writes();
    if (fault != Fault::FailAt)
        for (const testing::FolderImage& image : outcome.crashImages)
            outcome.afterCrashes.push_back(testing::startedAgainFrom(image));
    EXPECT_EQ(run.startAgain(), 0) << operation.what << ": the next start failed";
    outcome.files = run.files();
    return outcome;
}

TEST(FaultInjection, EveryFailingIoOfEveryWritingOperationLeavesTheLoanBeforeOrAfterIt) {
    long faultsInjected = 0;
    long kills = 0;
    long crashes = 0;
    for (const Operation& operation : kOperations) {
        ProgramRun untouched;
        seedLoans(untouched.folder);
        const auto before = untouched.files();

        Outcome clean = runWith(operation, Fault::FailAt, -1, FaultyCommands::DeleteFault::None);
        ASSERT_EQ(clean.status, 0) << operation.what;
        ASSERT_EQ(clean.keysLeft, 0u) << operation.what;
        ASSERT_TRUE(clean.files != before) << operation.what << ": the operation wrote nothing";
        // A run that ends normally leaves no journal and no other file of its own.
        for (const auto& [name, bytes] : clean.files)
            EXPECT_TRUE(before.count(name) || name == "BOAT.MLY") << operation.what << " left " << name;
        // Done means on disk: a crash of the machine now keeps every byte of it.
        EXPECT_EQ(clean.crashImages, std::vector<testing::FolderImage>{clean.asLeft})
            << operation.what << ": a crash after the operation loses part of it";

        for (long n = 0; n < clean.ioCount; ++n) {
            Outcome failed = runWith(operation, Fault::FailAt, n, FaultyCommands::DeleteFault::None);
            ++faultsInjected;
            EXPECT_EQ(failed.status, 1) << operation.what << ", I/O " << n;
            EXPECT_TRUE(failed.sawUnknownError) << operation.what << ", I/O " << n;
            EXPECT_NE(failed.whatFailed.find(": injected failure"), std::string::npos)
                << operation.what << ", I/O " << n << ": " << failed.whatFailed;
            EXPECT_TRUE(beforeOrAfter(failed.files, before, clean.files)) << operation.what << ", I/O " << n;

            Outcome killed = runWith(operation, Fault::KillAt, n, FaultyCommands::DeleteFault::None);
            ++kills;
            EXPECT_TRUE(killed.killed) << operation.what << ", I/O " << n;
            EXPECT_TRUE(beforeOrAfter(killed.files, before, clean.files)) << operation.what << ", killed at I/O " << n;
            for (std::size_t c = 0; c < killed.afterCrashes.size(); ++c) {
                ++crashes;
                EXPECT_TRUE(beforeOrAfter(killed.afterCrashes[c], before, clean.files))
                    << operation.what << ", the machine crashed at I/O " << n << " (the " << c + 1 << ". way it can)";
            }
        }
    }
    std::printf("[ figures  ] file operations failed: %ld; kills before one: %ld; crashes after a kill: %ld\n",
                faultsInjected, kills, crashes);
}

// Every write of every writing operation cut short at each record and page boundary inside it
// (and one byte in), by a failing device (EIO) or a full disk (ENOSPC): the run ends in the
// error recovery naming the reason, and has itself put back what the write had begun: no journal
// left, no record torn, every loan as before, nothing left for the next start to do. Each crash
// of the machine at the end of such a run starts as before or after.
TEST(FaultInjection, AWriteCutShortIsUndoneInTheSameRun) {
    struct Cut {
        Fault fault;
        const char* reason;
    };
    const Cut cuts[] = {{Fault::CutShortAt, ": injected failure"}, {Fault::FillDiskAt, ": No space left on device"}};
    long runs = 0;
    long crashes = 0;
    for (const Operation& operation : kOperations) {
        ProgramRun untouched;
        seedLoans(untouched.folder);
        const auto before = untouched.files();
        const Outcome clean = runWith(operation, Fault::FailAt, -1, FaultyCommands::DeleteFault::None);
        ASSERT_EQ(clean.status, 0) << operation.what;

        for (const testing::FaultyFileSystem::WriteCall& write : clean.writes) {
            for (std::size_t stored : testing::cutLengths(write)) {
                for (const Cut& cut : cuts) {
                    const std::string where = std::string(operation.what) + ", " + write.name + " written at " +
                                              std::to_string(write.offset) + ", cut after " + std::to_string(stored) +
                                              (cut.fault == Fault::FillDiskAt ? " bytes by a full disk" : " bytes");
                    const Outcome failed =
                        runWith(operation, cut.fault, write.call, FaultyCommands::DeleteFault::None, stored);
                    ++runs;
                    EXPECT_EQ(failed.status, 1) << where;
                    EXPECT_TRUE(failed.sawUnknownError) << where;
                    EXPECT_NE(failed.whatFailed.find(cut.reason), std::string::npos) << where << ": " << failed.whatFailed;
                    EXPECT_TRUE(beforeOrAfter(failed.asLeft, before, before)) << where;
                    EXPECT_TRUE(testing::recordsWhole(failed.asLeft, before, clean.files)) << where;
                    EXPECT_EQ(failed.files, failed.asLeft) << where << ": the next start had something to finish";
                    for (std::size_t c = 0; c < failed.afterCrashes.size(); ++c) {
                        ++crashes;
                        EXPECT_TRUE(beforeOrAfter(failed.afterCrashes[c], before, clean.files))
                            << where << ", then the machine crashed (the " << c + 1 << ". way it can)";
                    }
                }
            }
        }
    }
    std::printf("[ figures  ] writes cut short or stopped by a full disk: %ld; crash states started in: %ld\n", runs,
                crashes);
}

// A kill in the middle of a change of two records leaves its journal. The user then restores a
// backup over the loan before starting again: the journal must never go into the restored file.
// The start ends naming the loan and the journal; with the journal removed, the backup is the loan.
TEST(FaultInjection, AJournalLeftByAKillIsNeverWrittenIntoABackupRestoredOverTheLoan) {
    // HOUSE.MLY as backed up before its third payment.
    testing::TempFolder backupFolder;
    seedLoans(backupFolder);
    std::string backup = backupFolder.readFile("HOUSE.MLY");
    backup = testing::withRecord(backup, 3, testing::stateRecord(99800.0, 6.0f, 200.0f));
    backup = testing::withRecord(backup, 4, LoanRecord{});
    backup = testing::withRecord(backup, 5, LoanRecord{});
    const std::string journal = ".HOUSE.MLY.pw-journal";
    const std::string refusal = "HOUSE.MLY: an unfinished change does not match this file (restored or replaced "
                                "since?); restore HOUSE.MLY from a copy, then remove .HOUSE.MLY.pw-journal and check "
                                "the folder with pennywardston --check";

    long journalsLeft = 0;
    for (const Operation& operation : kOperations) {
        const std::string what = operation.what;
        if (what != "minimum payment, escrow changed too" && what != "escrow, payment changed too") continue;
        for (long n = 0;; ++n) {
            ProgramRun run;
            seedLoans(run.folder);
            run.seeded();
            testing::queueKeys(run.device, operation.keys);
            run.faulty.killAt(n);
            try {
                runProgram(run.console);
                break;  // past the last I/O: the run went through
            } catch (const testing::SimulatedKill&) {
            }
            if (!run.folder.exists(journal)) continue;
            SCOPED_TRACE(std::string(operation.what) + ", killed at I/O " + std::to_string(n));
            const std::string leftJournal = run.folder.readFile(journal);
            run.folder.writeFile("HOUSE.MLY", backup);
            const std::vector<std::uint8_t> journalBytes(leftJournal.begin(), leftJournal.end());
            if (!decodeJournal(journalBytes)) {
                // Killed before the journal was whole, so before any record was touched: removed.
                EXPECT_EQ(run.startAgain(), 0);
                EXPECT_EQ(run.folder.readFile("HOUSE.MLY"), backup);
                EXPECT_FALSE(run.folder.exists(journal));
                continue;
            }
            ++journalsLeft;

            VirtualDevice device;
            MemoryPrinter printer;
            CommandInterpreter commands(run.folder.handle());
            Console console(device, printer, commands);
            testing::queueKeys(device, "x" + testing::kEsc);
            std::string whatFailed;
            EXPECT_EQ(runProgram(console, &whatFailed), 1);
            EXPECT_EQ(whatFailed, refusal);
            EXPECT_EQ(run.folder.readFile("HOUSE.MLY"), backup);
            EXPECT_EQ(run.folder.readFile(journal), leftJournal);

            std::filesystem::remove(run.folder / journal);
            EXPECT_EQ(run.startAgain(), 0);
            EXPECT_EQ(run.folder.readFile("HOUSE.MLY"), backup);
        }
    }
    // Both changes of two records leave a whole journal at each step from its sync to its removal.
    EXPECT_GE(journalsLeft, 2 * 5);
    std::printf("[ figures  ] kills that left a journal, then a restored backup: %ld\n", journalsLeft);
}

TEST(FaultInjection, AFailingDeleteOfALoanFileEndsTheProgramWithTheFileWholeOrGone) {
    const Operation& deletion = kOperations[std::size(kOperations) - 1];
    ProgramRun untouched;
    seedLoans(untouched.folder);
    const auto before = untouched.files();
    auto after = before;
    after.erase("CAR.DLY");

    for (auto fault : {FaultyCommands::DeleteFault::Before, FaultyCommands::DeleteFault::After}) {
        Outcome failed = runWith(deletion, Fault::FailAt, -1, fault);
        EXPECT_EQ(failed.status, 1);
        EXPECT_TRUE(failed.sawUnknownError);
        EXPECT_TRUE(failed.files == (fault == FaultyCommands::DeleteFault::Before ? before : after));
    }
}

}  // namespace
}  // namespace pennywardston
