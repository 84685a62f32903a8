// The import, run on a FaultyFileSystem with its n-th file operation failing, or the program
// killed just before it, for every n the import makes (the listing, the lock, the rollback
// check, each reading of the loan, every step of the journal and each record written). A failing
// import must refuse with the failure named and status 1, unless the failure fell on the second
// reading of the loan file, which the check takes for a change under way and reads again: then it
// must import exactly as the clean run does. After it, or after the kill, the next
// start of the program must find every loan as before the import or with all of its rows, no
// journal left and nothing else changed. A kill is also taken for a crash of the machine: every
// folder the crash can leave must start as before or after; a finished import loses nothing to a
// crash. A dry run, failing or killed anywhere, changes nothing at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "reliability/program_run.h"
#include "reliability/writing_operations.h"
#include "shell/loan_import.h"

namespace pennywardston {
namespace {

using testing::FaultyFileSystem;
using testing::FolderImage;
using testing::SimulatedKill;
using testing::TempFolder;

// Three payments on HOUSE.MLY of the seed loans (three payments, a spare record after its state
// record): the minimum, an extra one with a new escrow, then one at a new rate.
const std::string kStatement =
    "date,payment,escrow,rate\r\n2010-05-15,800.00,200.00,6.000\r\n2010-06-15,1234.56,250.00,\r\n"
    "2010-07-15,800.00,,5.5\r\n";

using Files = std::map<std::string, std::string>;

Files filesOf(const TempFolder& folder) {
    Files files;
    for (const std::string& name : folder.names()) files[name] = folder.readFile(name);
    return files;
}

enum class Fault { None, FailAt, KillAt };

struct Outcome {
    TaskResult result;
    bool killed = false;
    long ioCount = 0;
    Files asLeft;                          // before any new start
    std::vector<FolderImage> crashImages;  // what a crash at the end (or the kill) can leave
    Files files;                           // once the program has started again
};

Outcome importWith(Fault fault, long at, bool dryRun) {
    TempFolder folder;
    testing::seedLoans(folder);
    FaultyFileSystem faulty;
    const Folder watched = faulty.watch(folder.handle());
    if (fault == Fault::FailAt) faulty.failAt(at);
    if (fault == Fault::KillAt) faulty.killAt(at);
    Outcome outcome;
    try {
        outcome.result = importPayments(watched, "HOUSE", "lender.csv", kStatement, {.dryRun = dryRun});
    } catch (const SimulatedKill&) {
        outcome.killed = true;
    }
    outcome.ioCount = faulty.count();
    outcome.asLeft = filesOf(folder);
    outcome.crashImages = faulty.crashImages();
    EXPECT_EQ(testing::startIn(folder), 0) << "the start after the import failed, I/O " << at;
    outcome.files = filesOf(folder);
    return outcome;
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
