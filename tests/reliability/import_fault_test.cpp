// The import, run on a FaultyFileSystem with its n-th file operation failing, or the program
// killed just before it, for every n the import makes (the listing, the lock, the rollback
// check, each reading of the loan, every step of the journal and each record written). A failing
// import must refuse with the failure named and status 1, unless the failure fell on the second
// reading of the loan file, which the check takes for a change under way and reads again: then it
// must import exactly as the clean run does. After it, or after the kill, the next
// start of the program must find every loan as before the import or with all of its rows, no
// journal left and nothing else changed. A kill is also taken for a crash of the machine: every
// folder the crash can leave must start as before or after; a finished import loses nothing to a
// crash. A dry run, failing or killed anywhere, changes nothing at all. Every write of the import
// cut short (by a failing device, or by a full disk on a loan whose change crosses a page of
// the file) is undone by the import itself: the loan byte for byte as before, no journal.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "reliability/program_run.h"
#include "reliability/task_under_fault.h"
#include "reliability/writing_operations.h"
#include "tasks/loan_import.h"

namespace pennywardston {
namespace {

using testing::FaultyFileSystem;
using testing::FolderImage;
using testing::TempFolder;

// Three payments on HOUSE.MLY of the seed loans (three payments, a spare record after its state
// record): the minimum, an extra one with a new escrow, then one at a new rate.
const std::string kStatement =
    "date,payment,escrow,rate\r\n2010-05-15,800.00,200.00,6.000\r\n2010-06-15,1234.56,250.00,\r\n"
    "2010-07-15,800.00,,5.5\r\n";

using testing::Fault;
using testing::Files;
using Outcome = testing::TaskOutcome;

Files filesOf(const TempFolder& folder) { return folder.contents(); }

// A folder of loans and the statement imported into its HOUSE loan.
struct ImportCase {
    const char* what;
    void (*seed)(const TempFolder& folder);
    std::string statement;
};

const ImportCase kSeedLoans = {"the seed loans", testing::seedLoans, kStatement};

// HOUSE.MLY after 168 payments: three more change records 169 to 172, and record 171 lies across
// the first page boundary of the file (byte 4096).
const ImportCase kAcrossAPage = {
    "a change across byte 4096",
    [](const TempFolder& folder) { testing::writeLoan(folder, testing::LoanTerms{}, 168); },
    "date,payment\n2024-01-15,800.00\n2024-02-15,800.00\n2024-03-15,800.00\n"};

// The import of `imported` with the fault at call `at` (a write cut short after `stored` bytes).
Outcome importWith(Fault fault, long at, bool dryRun, const ImportCase& imported = kSeedLoans, std::size_t stored = 0) {
    return testing::runUnderFault(
        imported.seed,
        [&](const Folder& folder) {
            return importPayments(folder, "HOUSE", "lender.csv", imported.statement, {.dryRun = dryRun});
        },
        fault, at, stored, "the import");
}

TEST(ImportFaults, AFailureOrAKillAtAnyIoLeavesTheLoanBeforeOrWithEveryRow) {
    TempFolder untouched;
    testing::seedLoans(untouched);
    const Files before = filesOf(untouched);

    const Outcome clean = importWith(Fault::None, -1, false);
    ASSERT_EQ(clean.result.exitStatus, 0) << clean.result.standardError;
    ASSERT_NE(clean.files, before);
    EXPECT_EQ(clean.files, clean.asLeft) << "the next start changed what the import left";
    // Done means on disk: a crash of the machine now keeps every byte of it.
    EXPECT_EQ(clean.crashImages, std::vector<FolderImage>{clean.asLeft});
    // Only HOUSE.MLY changed: records 4 to 7.
    EXPECT_EQ(clean.files.at("CAR.DLY"), before.at("CAR.DLY"));
    EXPECT_EQ(testing::firstDifferentRecord(clean.files.at("HOUSE.MLY"), before.at("HOUSE.MLY")), 4);

    long failures = 0;
    long readAgain = 0;
    long kills = 0;
    long crashes = 0;
    for (long n = 0; n < clean.ioCount; ++n) {
        SCOPED_TRACE("I/O " + std::to_string(n));
        const Outcome failed = importWith(Fault::FailAt, n, false);
        ++failures;
        if (failed.result.exitStatus == 0) {
            ++readAgain;
            EXPECT_EQ(failed.result.standardOutput, clean.result.standardOutput);
            EXPECT_EQ(failed.files, clean.files);
        } else {
            EXPECT_EQ(failed.result.exitStatus, 1);
            EXPECT_EQ(failed.result.standardOutput, "");
            EXPECT_NE(failed.result.standardError.find("injected failure"), std::string::npos) << failed.result.standardError;
            EXPECT_TRUE(testing::beforeOrAfter(failed.files, before, clean.files));
        }

        const Outcome killed = importWith(Fault::KillAt, n, false);
        ++kills;
        EXPECT_TRUE(killed.killed);
        EXPECT_TRUE(testing::beforeOrAfter(killed.files, before, clean.files));
        for (const FolderImage& image : killed.crashImages) {
            ++crashes;
            EXPECT_TRUE(testing::beforeOrAfter(testing::startedAgainFrom(image), before, clean.files))
                << "a crash of the machine at I/O " << n;
        }
    }
    // The check's second reading of the file: its read and the look at the name after it.
    EXPECT_EQ(readAgain, 2);
    std::printf("[ figures  ] import: file operations failed: %ld (%ld read again); kills before one: %ld; crashes "
                "after a kill: %ld\n",
                failures, readAgain, kills, crashes);
}

TEST(ImportFaults, AWriteCutShortIsUndoneByTheImportItself) {
    long runs = 0;
    long crashes = 0;
    for (const ImportCase& imported : {kSeedLoans, kAcrossAPage}) {
        TempFolder untouched;
        imported.seed(untouched);
        const Files before = filesOf(untouched);
        const Outcome clean = importWith(Fault::None, -1, false, imported);
        ASSERT_EQ(clean.result.exitStatus, 0) << imported.what << ": " << clean.result.standardError;
        ASSERT_NE(clean.files, before) << imported.what;

        for (const FaultyFileSystem::WriteCall& write : clean.writes) {
            for (std::size_t stored : testing::cutLengths(write)) {
                for (Fault fault : {Fault::CutShortAt, Fault::FillDiskAt}) {
                    SCOPED_TRACE(std::string(imported.what) + ": " + write.name + " written at " +
                                 std::to_string(write.offset) + ", cut after " + std::to_string(stored) +
                                 (fault == Fault::FillDiskAt ? " bytes by a full disk" : " bytes"));
                    const Outcome failed = importWith(fault, write.call, false, imported, stored);
                    ++runs;
                    EXPECT_EQ(failed.result.exitStatus, 1);
                    EXPECT_EQ(failed.result.standardOutput, "");
                    const std::string reason = fault == Fault::FillDiskAt ? "No space left on device" : "injected failure";
                    EXPECT_NE(failed.result.standardError.find(reason), std::string::npos) << failed.result.standardError;
                    EXPECT_EQ(failed.asLeft, before);
                    EXPECT_EQ(failed.files, before);
                    for (const FolderImage& image : failed.crashImages) {
                        ++crashes;
                        EXPECT_TRUE(testing::beforeOrAfter(testing::startedAgainFrom(image), before, clean.files));
                    }
                }
            }
        }
    }
    std::printf("[ figures  ] import: writes cut short or stopped by a full disk: %ld; crash states started in: %ld\n",
                runs, crashes);
}

TEST(ImportFaults, ADryRunFailingOrKilledAnywhereChangesNothing) {
    TempFolder untouched;
    testing::seedLoans(untouched);
    const Files before = filesOf(untouched);

    const Outcome clean = importWith(Fault::None, -1, true);
    ASSERT_EQ(clean.result.exitStatus, 0) << clean.result.standardError;
    EXPECT_EQ(clean.asLeft, before);
    std::printf("[ figures  ] dry run: %ld file operations, each failed and killed\n", clean.ioCount);
    for (long n = 0; n < clean.ioCount; ++n) {
        SCOPED_TRACE("I/O " + std::to_string(n));
        const Outcome failed = importWith(Fault::FailAt, n, true);
        if (failed.result.exitStatus == 0) {
            EXPECT_EQ(failed.result.standardOutput, clean.result.standardOutput);
        } else {
            EXPECT_EQ(failed.result.exitStatus, 1);
            EXPECT_NE(failed.result.standardError.find("injected failure"), std::string::npos) << failed.result.standardError;
        }
        EXPECT_EQ(failed.asLeft, before);
        const Outcome killed = importWith(Fault::KillAt, n, true);
        EXPECT_TRUE(killed.killed);
        EXPECT_EQ(killed.asLeft, before);
    }
}

}  // namespace
}  // namespace pennywardston
