// After the unknown error (and after the over-limit screen) the program says what failed and
// why, for the one line on standard error: the file as the user knows it and the reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "shell/program.h"
#include "support/key_script.h"
#include "support/loan_files.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;

// One way to end with status 1: makeFolder prepares the files before the program starts, keys is
// the complete script, and whatFailed is the exact text expected.
struct FailureCase {
    const char* what;
    std::function<void(const testing::TempFolder&)> makeFolder;
    std::string keys;
    std::string whatFailed;
};

// GoogleTest finds this by argument-dependent lookup and prints the label rather than the raw
// bytes of the struct.
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.what; }

// The first key ends the title, the second chooses SELECT A LOAN and the third opens the first
// loan on the list.
const std::string kOpenFirstLoan = "x\r\r";

class WhatFailed : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WhatFailed, TheEndNamesTheFileAndWhy) {
    VirtualConsole vc;
    GetParam().makeFolder(vc.folder);
    queueKeys(vc.device, GetParam().keys);
    std::string whatFailed;
    EXPECT_EQ(runProgram(vc.console, &whatFailed), 1);
    EXPECT_EQ(whatFailed, GetParam().whatFailed);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, WhatFailed,
    ::testing::Values(
        FailureCase{"a damaged loan file",
                    [](const testing::TempFolder& folder) { folder.writeFile("CAR.DLY", std::string(100, '\0')); },
                    kOpenFirstLoan, "CAR.DLY: not a loan file (100 bytes; a loan file has 12000)"},
        FailureCase{"a loan file that has vanished since start-up (a link to nothing)",
                    [](const testing::TempFolder& folder) {
                        std::filesystem::create_symlink(folder / "gone", folder / "HOUSE.MLY");
                    },
                    kOpenFirstLoan, "HOUSE.MLY: No such file or directory"},
        FailureCase{"a loan file whose records 1 to 499 are all payments",
                    [](const testing::TempFolder& folder) {
                        std::vector<LoanRecord> records(
                            499, testing::paymentRecord(105, 1990, 1000.0, 5.0f, 0.0f, 100.0f));
                        testing::writeLoan(folder, "FULL.MLY", testing::headerRecord(105, 1990, 100.0f), records);
                    },
                    kOpenFirstLoan, "FULL.MLY: not a loan file (no state record in records 1 to 499)"},
        FailureCase{"a backup restored over a loan whose change was cut short",
                    [](const testing::TempFolder& folder) {
                        testing::writeLoanWithPayments(folder, "HOUSE.MLY", 6);
                        const std::string changed = folder.readFile("HOUSE.MLY");
                        folder.writeFile(".HOUSE.MLY.pw-journal",
                                         testing::journalOfChange(changed, {{7, testing::stateRecord(1.0, 2.0f, 3.0f)}}));
                        testing::writeLoanWithPayments(folder, "HOUSE.MLY", 5);
                    },
                    "x", "HOUSE.MLY: an unfinished change does not match this file (restored or replaced since?); "
                         "restore HOUSE.MLY from a copy, then remove .HOUSE.MLY.pw-journal and check the folder with "
                         "pennywardston --check"},
        FailureCase{"a folder in the place of a loan's journal",
                    [](const testing::TempFolder& folder) {
                        testing::writeLoanWithPayments(folder, "HOUSE.MLY", 6);
                        std::filesystem::create_directory(folder / ".HOUSE.MLY.pw-journal");
                    },
                    "x", "HOUSE.MLY: .HOUSE.MLY.pw-journal is not a plain file; remove it"},
        FailureCase{"a loan file that cannot be deleted (a folder of its name)",
                    [](const testing::TempFolder& folder) { std::filesystem::create_directory(folder / "HOUSE.MLY"); },
                    "x\r" + kAltD + "Y", "HOUSE.MLY: cannot delete: Is a directory"},
        FailureCase{"more than twenty loans",
                    [](const testing::TempFolder& folder) {
                        for (int i = 0; i < 21; ++i)
                            testing::writeLoanWithPayments(folder, "LOAN" + std::to_string(10 + i) + ".MLY", 1);
                    },
                    "xk", "more than twenty loan files in this folder (21)"}));

TEST(WhatFailedAtTheEnd, ANormalEndSaysNothing) {
    VirtualConsole vc;
    queueKeys(vc.device, "x" + kEsc);
    std::string whatFailed = "left over";
    EXPECT_EQ(runProgram(vc.console, &whatFailed), 0);
    EXPECT_EQ(whatFailed, "");
}

}  // namespace
}  // namespace pennywardston
