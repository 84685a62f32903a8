#include "calculator/loan_calculator.h"

#include <gtest/gtest.h>

#include <string>

#include "base/failure.h"
#include "shell/program.h"
#include "support/key_script.h"
#include "support/loan_files.h"
#include "support/row_25.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;

// From the main menu and back: every way out of the calculator returns to the main menu.
TEST(LoanCalculatorInTheProgram, LeavingTheGridReturnsToTheMainMenu) {
    VirtualConsole vc;
    testing::writeLoanWithPayments(vc.folder, "HOUSE.MLY", 3);
    const std::string before = vc.folder.readFile("HOUSE.MLY");
    // The title key, USE LOAN CALCULATOR, COMPUTE FOR NEW LOAN and its four values.
    const std::string toTheGrid = "x" + kDown + kDown + kEnter + kEnter + "5000" + kEnter + "8" + kEnter + "5" + kEnter +
                                  "1" + kEnter;
    const std::string refinance = kDown + kDown + kEnter + kDown + kEnter;
    // Esc leaves the grid, then the refinance's loan list, then the program.
    queueKeys(vc.device, toTheGrid + kEsc + refinance + kEsc + kEsc);
    EXPECT_EQ(runProgram(vc.console), 0);
    EXPECT_TRUE(testing::row25StayedBlank(vc.device));

    const std::size_t gridKey = testing::keysOf(toTheGrid).size();
    EXPECT_EQ(vc.device.screensAtKeys().at(gridKey).text(1, 34, 11), "LOAN: $5000");
    const Screen& menu = vc.device.screensAtKeys().at(gridKey + 1);
    EXPECT_EQ(menu.text(1, 31, 17), "PROGRAM MAIN MENU");
    EXPECT_EQ(menu.trimmedRow(14), "");
    EXPECT_EQ(vc.device.screensAtKeys().at(gridKey + 6).text(3, 36, 5), "HOUSE");
    EXPECT_EQ(vc.device.screensAtKeys().at(gridKey + 7).text(1, 31, 17), "PROGRAM MAIN MENU");
    EXPECT_EQ(vc.folder.readFile("HOUSE.MLY"), before);
    EXPECT_EQ(vc.printer.output(), "");
}

TEST(LoanCalculator, ALoanFileGoneSinceStartUpIsAFailure) {
    VirtualConsole vc;
    LoanDirectory directory;
    directory.append({"GONE", LoanKind::Monthly});
    CalculatorContext context{vc.console, directory};
    queueKeys(vc.device, kDown + kEnter + kEnter);
    EXPECT_THROW(runLoanCalculator(context), Failure);
    EXPECT_FALSE(vc.folder.exists("GONE.MLY"));
}

}  // namespace
}  // namespace pennywardston
