// Every operation that writes a loan, run through the whole program with the n-th loan-file I/O
// failing, for every n the operation's run makes. Each run must end in the error recovery with
// the loan file as it was before the operation or as it is after it, and the folder otherwise
// unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "reliability/program_run.h"
#include "shell/program.h"
#include "support/loan_files.h"

namespace pennywardston {
namespace {

using testing::FaultyCommands;
using testing::ProgramRun;

const std::string kEnter = VirtualDevice::enter();
const std::string kEsc = VirtualDevice::escape();
const std::string kDown = VirtualDevice::down();

std::string downs(int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += kDown;
    return keys;
}

// Two loans as the listing orders them: CAR.DLY (daily, two payments), HOUSE.MLY (monthly,
// three payments, and a spare record left behind by a deleted payment).
void seedLoans(const testing::TempFolder& folder) {
    using namespace testing;
    writeLoan(folder, "CAR.DLY", headerRecord(601, 2020, 400.0f),
              {paymentRecord(701, 2020, 12000.0, 7.5f, 0.0f, 400.0f), paymentRecord(801, 2020, 11673.5, 7.5f, 0.0f, 400.0f),
               stateRecord(11347.25, 7.5f, 0.0f)});
    writeLoan(folder, "HOUSE.MLY", headerRecord(115, 2010, 800.0f),
              {paymentRecord(215, 2010, 100000.0, 6.0f, 200.0f, 800.0f),
               paymentRecord(315, 2010, 99900.0, 6.0f, 200.0f, 800.0f),
               paymentRecord(415, 2010, 99800.0, 6.0f, 200.0f, 800.0f), stateRecord(99700.0, 6.0f, 200.0f),
               LoanRecord{0, 0, 99600.0, 6.0f, 200.0f, 800.0f}});
}

// The keys of one run: the title key, then the operation, then Esc back out to the exit screen.
struct Operation {
    const char* what;
    std::string keys;
    FaultyCommands::DeleteFault deleteFault = FaultyCommands::DeleteFault::None;
};

const std::string kOpenCar = "x" + kEnter + kEnter;
const std::string kOpenHouse = "x" + kEnter + kDown + kEnter;
const std::string kLeaveLoan = kEsc + kEsc;

const Operation kOperations[] = {
    {"new loan", "x" + kDown + kEnter + "BOAT\rMONTHLY\r15000\r8.25\r0\r300\r5/1/21\rY" + kEsc},
    {"monthly payment", kOpenHouse + kDown + kEnter + kEnter + kEnter + "20" + kEnter + kLeaveLoan},
    {"extra monthly payment", kOpenHouse + kDown + kEnter + kDown + kEnter + "1234.56" + kEnter + kEnter + "20" + kEnter +
                                  kLeaveLoan},
    {"daily payment", kOpenCar + kDown + kEnter + kEnter + kEnter + "3" + kEnter + kLeaveLoan},
    {"minimum payment, escrow changed too", kOpenHouse + downs(2) + kEnter + "900" + kEnter + "Y" + kLeaveLoan},
    {"minimum payment alone", kOpenHouse + downs(2) + kEnter + "900" + kEnter + "N" + kLeaveLoan},
    {"escrow, payment changed too", kOpenHouse + downs(3) + kEnter + "250" + kEnter + "Y" + kLeaveLoan},
    {"escrow alone", kOpenHouse + downs(3) + kEnter + "250" + kEnter + "N" + kLeaveLoan},
    {"interest rate", kOpenHouse + downs(4) + kEnter + "5.5" + kEnter + kLeaveLoan},
    {"delete last payment", kOpenHouse + downs(5) + kEnter + "Y" + kLeaveLoan},
    {"delete a loan file", "x" + kEnter + VirtualDevice::altD() + "Y" + kEsc + kEsc},
};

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
