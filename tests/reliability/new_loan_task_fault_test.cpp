// --new run on a FaultyFileSystem with its n-th file operation failing, or the program killed
// just before it, for every n the task makes (the lock, the listing, the temporary file and each
// of its 500 records, its sync, the link, the folder's sync). A failing run must refuse with the
// failure named, status 1 and nothing on standard output; after it, or after the kill, the next
// start of the program must find the folder as before or with the whole new loan, and nothing
// else changed. A kill is also taken for a crash of the machine: every folder it can leave must
// start as before or after; a loan reported made is on disk whole. Every write of the task cut
// short after some of its bytes (a failing device, a full disk) refuses the loan the same way:
// status 1, the folder as before, no part of the loan under any name.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "reliability/program_run.h"
#include "reliability/task_under_fault.h"
#include "reliability/writing_operations.h"
#include "tasks/task_dispatch.h"

namespace pennywardston {
namespace {

using testing::FolderImage;
using testing::TempFolder;

using testing::Fault;
using testing::Files;
using Outcome = testing::TaskOutcome;

Files filesOf(const TempFolder& folder) { return folder.contents(); }

TaskRequest newBoat() {
    TaskRequest request;
    request.kind = TaskKind::NewLoan;
    request.loanName = "BOAT";
    request.newLoan = {"15000", "8.25", "0", "300", "5/1/21", false};
    return request;
}

Outcome newLoanWith(Fault fault, long at, std::size_t stored = 0) {
    return testing::runUnderFault(
        testing::seedLoans, [](const Folder& folder) { return runTask(folder, newBoat()); }, fault, at, stored,
        "--new");
}

TEST(NewLoanTaskFaults, AFailureOrAKillAtAnyIoLeavesTheFolderBeforeOrWithTheWholeLoan) {
    TempFolder untouched;
    testing::seedLoans(untouched);
    const Files before = filesOf(untouched);

    const Outcome clean = newLoanWith(Fault::None, -1);
    ASSERT_EQ(clean.result.exitStatus, 0) << clean.result.standardError;
    ASSERT_EQ(clean.files.size(), before.size() + 1);
    EXPECT_EQ(clean.files, clean.asLeft) << "the next start changed what --new left";
    // Made means on disk: a crash of the machine now keeps every byte of it.
    EXPECT_EQ(clean.crashImages, std::vector<FolderImage>{clean.asLeft});

    long failures = 0;
    long madeAnyway = 0;
    long kills = 0;
    long crashes = 0;
    for (long n = 0; n < clean.ioCount; ++n) {
        SCOPED_TRACE("I/O " + std::to_string(n));
        const Outcome failed = newLoanWith(Fault::FailAt, n);
        ++failures;
        EXPECT_EQ(failed.result.exitStatus, 1);
        EXPECT_EQ(failed.result.standardOutput, "");
        EXPECT_NE(failed.result.standardError.find("injected failure"), std::string::npos) << failed.result.standardError;
        EXPECT_TRUE(testing::beforeOrAfter(failed.files, before, clean.files));
        // Named but not synced with the folder: whole, and said to be so.
        if (failed.files.contains("BOAT.MLY")) {
            ++madeAnyway;
            EXPECT_EQ(failed.files.at("BOAT.MLY"), clean.files.at("BOAT.MLY"));
            EXPECT_NE(failed.result.standardError.find("BOAT.MLY: created, but cannot finish"), std::string::npos)
                << failed.result.standardError;
        }

        const Outcome killed = newLoanWith(Fault::KillAt, n);
        ++kills;
        EXPECT_TRUE(killed.killed);
        EXPECT_TRUE(testing::beforeOrAfter(killed.files, before, clean.files));
        for (const FolderImage& image : killed.crashImages) {
            ++crashes;
            EXPECT_TRUE(testing::beforeOrAfter(testing::startedAgainFrom(image), before, clean.files))
                << "a crash of the machine at I/O " << n;
        }
    }
    std::printf("[ figures  ] --new: file operations failed: %ld (%ld after the loan had its name); kills before "
                "one: %ld; crashes after a kill: %ld\n",
                failures, madeAnyway, kills, crashes);
}

TEST(NewLoanTaskFaults, AWriteCutShortOrStoppedByAFullDiskLeavesTheFolderAsBefore) {
    TempFolder untouched;
    testing::seedLoans(untouched);
    const Files before = filesOf(untouched);
    const Outcome clean = newLoanWith(Fault::None, -1);
    ASSERT_EQ(clean.result.exitStatus, 0) << clean.result.standardError;
    ASSERT_FALSE(clean.writes.empty());

    long runs = 0;
    for (const testing::FaultyFileSystem::WriteCall& write : clean.writes) {
        for (std::size_t stored : testing::cutLengths(write)) {
            for (Fault fault : {Fault::CutShortAt, Fault::FillDiskAt}) {
                SCOPED_TRACE(write.name + " written at " + std::to_string(write.offset) + ", cut after " +
                             std::to_string(stored) + (fault == Fault::FillDiskAt ? " bytes by a full disk" : " bytes"));
                const Outcome failed = newLoanWith(fault, write.call, stored);
                ++runs;
                EXPECT_EQ(failed.result.exitStatus, 1);
                EXPECT_EQ(failed.result.standardOutput, "");
                const std::string reason = fault == Fault::FillDiskAt ? "No space left on device" : "injected failure";
                EXPECT_NE(failed.result.standardError.find(reason), std::string::npos) << failed.result.standardError;
                EXPECT_EQ(failed.asLeft, before);
                EXPECT_EQ(failed.files, before);
            }
        }
    }
    std::printf("[ figures  ] --new: writes cut short or stopped by a full disk: %ld\n", runs);
}

}  // namespace
}  // namespace pennywardston
