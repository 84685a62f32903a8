// Every operation that writes a loan, run through the whole program with the n-th loan-file I/O
// failing, for every n the operation's run makes. Each run must end in the error recovery with
// the loan file as it was before the operation or as it is after it, and the folder otherwise
// unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "reliability/program_run.h"
#include "reliability/writing_operations.h"
#include "shell/program.h"
#include "support/loan_files.h"
#include "support/row_25.h"

namespace pennywardston {
namespace {

using testing::FaultyCommands;
using testing::ProgramRun;

using testing::kOperations;
using testing::Operation;
using testing::seedLoans;

struct Outcome {
    int status = -1;
    bool sawUnknownError = false;
    long ioCount = 0;
    std::size_t keysLeft = 0;
    std::map<std::string, std::string> files;
};

Outcome runWith(const Operation& operation, long failAt, FaultyCommands::DeleteFault deleteFault) {
    ProgramRun run;
    seedLoans(run.folder);
    run.commands.deleteFault = deleteFault;
    testing::queueKeys(run.device, operation.keys);
    IoFaults faults;
    faults.failAt(failAt);
    Outcome outcome;
    outcome.status = runProgram(run.console, &faults);
    EXPECT_TRUE(testing::row25StayedBlank(run.device)) << operation.what << ", I/O " << failAt << " failing";
    outcome.sawUnknownError = run.device.sawUnknownError();
    outcome.ioCount = faults.count();
    outcome.keysLeft = run.device.keysLeft();
    outcome.files = run.files();
    return outcome;
}

// The folder `got` holds the same names as one of the two references, and each loan loads as
// before or as after the operation.
::testing::AssertionResult beforeOrAfter(const std::map<std::string, std::string>& got,
                                         const std::map<std::string, std::string>& before,
                                         const std::map<std::string, std::string>& after) {
    auto names = [](const std::map<std::string, std::string>& files) {
        std::string joined;
        for (const auto& [name, bytes] : files) joined += name + " ";
        return joined;
    };
    if (names(got) != names(before) && names(got) != names(after))
        return ::testing::AssertionFailure() << "folder holds " << names(got) << "; before: " << names(before)
                                             << "; after: " << names(after);
    for (const auto& [name, bytes] : got) {
        auto was = before.find(name);
        auto is = after.find(name);
        bool asBefore = was != before.end() && testing::loadsAs(bytes, was->second);
        bool asAfter = is != after.end() && testing::loadsAs(bytes, is->second);
        if (!asBefore && !asAfter) return ::testing::AssertionFailure() << name << " loads neither as before nor as after";
    }
    return ::testing::AssertionSuccess();
}

TEST(FaultInjection, EveryFailingIoOfEveryWritingOperationLeavesTheLoanBeforeOrAfterIt) {
    long faultsInjected = 0;
    for (const Operation& operation : kOperations) {
        ProgramRun untouched;
        seedLoans(untouched.folder);
        const auto before = untouched.files();

        Outcome clean = runWith(operation, -1, FaultyCommands::DeleteFault::None);
        ASSERT_EQ(clean.status, 0) << operation.what;
        ASSERT_EQ(clean.keysLeft, 0u) << operation.what;
        ASSERT_TRUE(clean.files != before) << operation.what << ": the operation wrote nothing";

        for (long n = 0; n < clean.ioCount; ++n) {
            Outcome failed = runWith(operation, n, FaultyCommands::DeleteFault::None);
            ++faultsInjected;
            EXPECT_EQ(failed.status, 1) << operation.what << ", I/O " << n;
            EXPECT_TRUE(failed.sawUnknownError) << operation.what << ", I/O " << n;
            EXPECT_TRUE(beforeOrAfter(failed.files, before, clean.files)) << operation.what << ", I/O " << n;
        }
    }
    std::printf("[ figures  ] loan-file faults injected: %ld\n", faultsInjected);
}

TEST(FaultInjection, AFailingDeleteOfALoanFileEndsTheProgramWithTheFileWholeOrGone) {
    const Operation& deletion = kOperations[std::size(kOperations) - 1];
    ProgramRun untouched;
    seedLoans(untouched.folder);
    const auto before = untouched.files();
    auto after = before;
    after.erase("CAR.DLY");

    for (auto fault : {FaultyCommands::DeleteFault::Before, FaultyCommands::DeleteFault::After}) {
        Outcome failed = runWith(deletion, -1, fault);
        EXPECT_EQ(failed.status, 1);
        EXPECT_TRUE(failed.sawUnknownError);
        EXPECT_TRUE(failed.files == (fault == FaultyCommands::DeleteFault::Before ? before : after));
    }
}

}  // namespace
}  // namespace pennywardston
