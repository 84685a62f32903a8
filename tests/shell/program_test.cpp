#include "shell/program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/key_script.h"
#include "support/loan_files.h"
#include "support/row_25.h"
#include "support/temp_folder.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;

class Program : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(testing::row25StayedBlank(vc.device)); }

    // Typed before start-up: the first key ends the title at its first frame.
    void typeAfterTheTitle(const std::string& keys) { queueKeys(vc.device, "x" + keys); }

    void addLoans(int count) {
        for (int i = 0; i < count; ++i) testing::writeLoanWithPayments(vc.folder, "LOAN" + std::to_string(10 + i) + ".MLY", 1);
    }
    const Screen& atKey(std::size_t k) const { return vc.device.screensAtKeys().at(k); }
    void expectBlank(const Screen& screen) const {
        for (int row = 1; row <= Screen::kRows; ++row) EXPECT_EQ(screen.trimmedRow(row), "") << "row " << row;
    }

    VirtualConsole vc;
};

TEST_F(Program, EscOnTheMainMenuShowsTheExitScreenAndEndsWithStatusZero) {
    typeAfterTheTitle(kEsc);
    EXPECT_EQ(runProgram(vc.console), 0);

    const Screen& menu = atKey(1);
    EXPECT_EQ(menu.text(1, 31, 17), "PROGRAM MAIN MENU");
    EXPECT_EQ(menu.colour(1, 31), 15);
    EXPECT_EQ(menu.text(3, 31, 13), "SELECT A LOAN");
    EXPECT_EQ(menu.colour(3, 31), 14);
    EXPECT_EQ(menu.text(4, 31, 16), "START A NEW LOAN");
    EXPECT_EQ(menu.colour(4, 31), 7);
    EXPECT_EQ(menu.text(5, 31, 19), "USE LOAN CALCULATOR");
    EXPECT_EQ(menu.trimmedRow(24), "<ESC> TO QUIT");
    EXPECT_EQ(menu.trimmedRow(12), "");

    const std::vector<std::string> exitScreen = {
        std::string(22, ' ') + "THANKS FOR USING THE PENNYWARDSTON",
        "",
        "",
        "Pennywardston 4.0 soon.  Among the new features will be bimonthly and",
        "biweekly payments (and payment calculations), extended print features, and",
        "more user-friendliness.  If you have any other suggestions how I can improve",
        "improve this program, send them to:",
        "",
        std::string(29, ' ') + "PENNYWARDSTON SUGGESTIONS",
        std::string(29, ' ') + "SEE THE README FILE THAT CAME",
        std::string(29, ' ') + "WITH THIS PROGRAM",
    };
    const Screen& shown = vc.device.presented();
    for (int row = 1; row <= Screen::kRows; ++row) {
        std::string expected = row <= static_cast<int>(exitScreen.size()) ? exitScreen[static_cast<std::size_t>(row - 1)] : "";
        EXPECT_EQ(shown.trimmedRow(row), expected) << "row " << row;
    }
    EXPECT_EQ(shown.colour(1, 23), 7);
    EXPECT_EQ(shown.colour(11, 30), 7);
    EXPECT_EQ(vc.device.keysLeft(), 0u);
}

TEST_F(Program, TheKeyThatEndsTheTitleNeverReachesTheMainMenu) {
    addLoans(1);
    // An Enter reaching the menu would open the loan list; the Esc would then lead back to the
    // main menu and the script would run out there.
    queueKeys(vc.device, kEnter + kEsc);
    EXPECT_EQ(runProgram(vc.console), 0);
    EXPECT_EQ(vc.device.keysTaken(), 2u);
}

TEST_F(Program, WithoutAKeyTheTitleLastsFourSeconds) {
    queueKeysAt(vc.device, kEsc, 4.5f);
    EXPECT_EQ(runProgram(vc.console), 0);
    const Screen& menu = atKey(0);
    EXPECT_EQ(menu.text(1, 31, 17), "PROGRAM MAIN MENU");
    // The menu was up by the time the Esc came: the title had ended by 4.5 s.
    EXPECT_NEAR(vc.device.secondsElapsed(), 4.5, 0.02);
}

TEST_F(Program, TwentyLoansGetTheMainMenu) {
    addLoans(20);
    typeAfterTheTitle(kEsc);
    EXPECT_EQ(runProgram(vc.console), 0);
    EXPECT_EQ(atKey(1).text(1, 31, 17), "PROGRAM MAIN MENU");
}

TEST_F(Program, TwentyOneLoansGetTheOverLimitScreenAfterTheTitleAndEndAfterAKey) {
    addLoans(21);
    typeAfterTheTitle("k");
    EXPECT_EQ(runProgram(vc.console), 1);
    const Screen& overLimit = atKey(1);
    EXPECT_EQ(overLimit.trimmedRow(10), "THE PENNYWARDSTON WILL ONLY HANDLE TWENTY LOAN FILES AT A TIME.  YOU ARE OVER");
    EXPECT_EQ(overLimit.trimmedRow(11), "THE LIMIT.  HIT ANY KEY TO QUIT, THEN MOVE ONE OR MORE LOAN FILES TO ANOTHER");
    EXPECT_EQ(overLimit.trimmedRow(12), "DIRECTORY (OR DISKETTE), OR DELETE ONE OR MORE LOAN FILES.");
    EXPECT_EQ(overLimit.colour(10, 1), 15);
    EXPECT_EQ(overLimit.colour(12, 1), 15);
    EXPECT_EQ(overLimit.trimmedRow(1), "");
    expectBlank(vc.device.presented());
    EXPECT_EQ(vc.console.colour(), 15);
    // Nothing was touched on the way out.
    EXPECT_EQ(vc.folder.names().size(), 21u);
}

TEST_F(Program, NoLoansToSelectShowsTheMessageAndAKeyDuringItReachesTheMainMenu) {
    typeAfterTheTitle(kEnter);
    queueKeysAt(vc.device, kEnter, 1.0f);
    queueKeysAt(vc.device, kEsc, 20.0f);
    EXPECT_EQ(runProgram(vc.console), 0);
    // The second Enter ended the first message early and chose SELECT A LOAN again; the second
    // message then lasted its 3 seconds, and the Esc came to the main menu.
    ASSERT_EQ(vc.device.keysTaken(), 4u);
    EXPECT_EQ(atKey(2).text(1, 31, 17), "PROGRAM MAIN MENU");
    EXPECT_EQ(atKey(3).text(1, 31, 17), "PROGRAM MAIN MENU");
    EXPECT_EQ(atKey(3).colour(3, 31), 14);
}

TEST_F(Program, ADamagedLoanFileEndsTheProgramWithTheUnknownErrorAndIsLeftAsItWas) {
    std::string bytes = testing::loanFileBytes(testing::headerRecord(1215, 1989, 150.0f),
                                               {testing::stateRecord(50000.0, 9.5f, 50.0f)});
    bytes.resize(bytes.size() - 24);
    vc.folder.writeFile("SHORT.MLY", bytes);
    typeAfterTheTitle(kEnter + kEnter);
    queueKeysAt(vc.device, kEsc, 30.0f);
    EXPECT_EQ(runProgram(vc.console), 1);
    EXPECT_EQ(vc.folder.readFile("SHORT.MLY"), bytes);
    // The message stood for its 3 seconds after the title's tenth; the Esc was never read.
    EXPECT_NEAR(vc.device.secondsElapsed(), 3.1, 0.05);
    EXPECT_EQ(vc.device.keysLeft(), 1u);
    expectBlank(vc.device.presented());
    EXPECT_EQ(vc.console.colour(), 7);
}

// What start-up does with journals: a loan's own is rolled back and one whose loan is gone is
// removed; and a DEL of a loan takes its journal with it.
TEST_F(Program, StartUpRollsBackALoansJournalAndRemovesOneWhoseLoanIsGone) {
    testing::writeLoanWithPayments(vc.folder, "HOUSE.MLY", 3);
    const std::string house = vc.folder.readFile("HOUSE.MLY");
    const LoanRecord halfWritten = testing::stateRecord(1.0, 2.0f, 3.0f);
    const std::string journal = testing::journalOfChange(house, {{4, halfWritten}});
    vc.folder.writeFile("HOUSE.MLY", testing::withRecord(house, 4, halfWritten));
    vc.folder.writeFile(".HOUSE.MLY.pw-journal", journal);
    vc.folder.writeFile(".GONE.DLY.pw-journal", journal);
    typeAfterTheTitle(kEsc);
    EXPECT_EQ(runProgram(vc.console), 0);
    EXPECT_EQ(vc.folder.names(), std::vector<std::string>{"HOUSE.MLY"});
    EXPECT_EQ(vc.folder.readFile("HOUSE.MLY"), house);
}

// A device that puts a journal beside HOUSE.MLY as the Alt-D key is taken: one that appeared
// after start-up, so start-up could not have removed it.
class JournalAtAltD : public VirtualDevice {
public:
    explicit JournalAtAltD(const testing::TempFolder& folder) : folder_(folder) {}
    std::string takeKey() override {
        std::string key = VirtualDevice::takeKey();
        if (key == kAltD) folder_.writeFile(".HOUSE.MLY.pw-journal", "a change being made");
        return key;
    }

private:
    const testing::TempFolder& folder_;
};

TEST(ProgramDeletion, DeletingALoanTakesItsJournalWithIt) {
    testing::TempFolder folder;
    testing::writeLoanWithPayments(folder, "HOUSE.MLY", 3);
    JournalAtAltD device(folder);
    MemoryPrinter printer;
    CommandInterpreter commands(folder.handle());
    Console console(device, printer, commands);
    queueKeys(device, "x" + kEnter + kAltD + "Y" + kEsc);
    EXPECT_EQ(runProgram(console), 0);
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

}  // namespace
}  // namespace pennywardston
