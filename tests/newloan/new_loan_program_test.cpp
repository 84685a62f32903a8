// New loan entry as the user reaches it: from the main menu, through the form, back to the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/program.h"
#include "support/key_script.h"
#include "support/loan_files.h"
#include "support/row_25.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;

const std::string kForm = "HOUSE\rMONTHLY\r85000.50\r7.125\r250.75\r800\r1/15/89\r";
// The title key and START A NEW LOAN.
const std::string kToTheForm = "x" + kDown + kEnter;

TEST(NewLoanInTheProgram, TheNewLoanIsListedLastAndOpensToItsSummary) {
    VirtualConsole vc;
    testing::writeLoanWithPayments(vc.folder, "CAR.DLY", 0);
    // Title key, START A NEW LOAN, the form, Y; then SELECT A LOAN, down to HOUSE, open it,
    // and Esc out of the loan, the main menu.
    queueKeys(vc.device, kToTheForm + kForm + "Y" + kEnter + kDown + kEnter + kEsc + kEsc + kEsc);
    EXPECT_EQ(runProgram(vc.console), 0);
    EXPECT_TRUE(testing::row25StayedBlank(vc.device));

    const auto& screens = vc.device.screensAtKeys();
    const std::size_t afterForm = 3 + kForm.size() + 1;
    // Back on the main menu, SELECT A LOAN current.
    EXPECT_EQ(screens.at(afterForm).text(1, 31, 17), "PROGRAM MAIN MENU");
    EXPECT_EQ(screens.at(afterForm).colour(3, 31), 14);
    const Screen& list = screens.at(afterForm + 1);
    EXPECT_EQ(list.text(3, 36, 8), "CAR     ");
    EXPECT_EQ(list.text(4, 36, 8), "HOUSE   ");
    EXPECT_EQ(list.trimmedRow(5), "");
    const Screen& summary = screens.at(afterForm + 3);
    EXPECT_NE(summary.trimmedRow(1).find("HOUSE"), std::string::npos) << summary.dump();
    EXPECT_EQ(summary.trimmedRow(4), std::string(26, ' ') + "BALANCE          85000.50");
    EXPECT_EQ(vc.folder.names(), (std::vector<std::string>{"CAR.DLY", "HOUSE.MLY"}));
}

TEST(NewLoanInTheProgram, AnArrowTypedToMendTheNameTypesNothing) {
    VirtualConsole vc;
    queueKeys(vc.device, kToTheForm + "BOAT" + testing::kLeft + kEnter + "MONTHLY\r15000\r8.25\r10\r300\r5/1/21\rY" +
                             kEsc);
    EXPECT_EQ(runProgram(vc.console), 0);
    EXPECT_EQ(vc.folder.names(), (std::vector<std::string>{"BOAT.MLY"}));
}

TEST(NewLoanInTheProgram, EscInTheFormOrAtTheQuestionComesBackToTheMainMenuWithNothingWritten) {
    const std::string abandoned[] = {"HOU", "HOUSE\rM\r85000.5\r7.125\r", kForm};
    for (const std::string& typed : abandoned) {
        SCOPED_TRACE(typed);
        VirtualConsole vc;
        queueKeys(vc.device, kToTheForm + typed + kEsc + kEsc);
        EXPECT_EQ(runProgram(vc.console), 0);
        const Screen& menu = vc.device.screensAtKeys().back();  // at the Esc that ends the program
        EXPECT_EQ(menu.text(1, 31, 17), "PROGRAM MAIN MENU");
        EXPECT_EQ(menu.colour(3, 31), 14);
        EXPECT_EQ(menu.trimmedRow(23), "");
        EXPECT_TRUE(vc.folder.names().empty());
    }
}

TEST(NewLoanInTheProgram, AFailedCreationEndsWithTheUnknownErrorAndLeavesNoFile) {
    VirtualConsole vc;
    // Naming the finished file.
    vc.files.failOn(testing::FaultyFileSystem::Call::Link, "HOUSE.MLY");
    queueKeys(vc.device, kToTheForm + kForm + "Y");
    EXPECT_EQ(runProgram(vc.console), 1);
    // The unknown-error message stands for its three seconds (its text is the recovery's own test).
    EXPECT_GE(vc.device.secondsElapsed(), 3.0);
    EXPECT_TRUE(vc.folder.names().empty());
}

}  // namespace
}  // namespace pennywardston
