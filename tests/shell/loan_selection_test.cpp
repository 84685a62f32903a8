/*
 * Runs the loan list and what can be reached from it by typing a script of keys into a virtual
 * console and examining the screen as it stood when a given key was read. Most tests go through
 * the whole program, so a script starts with the title and main menu and ends with the Esc keys
 * that leave them again. They cover moving through the list, deleting behind a warning, opening a
 * loan and coming back to it. Two further tests call the selection directly, with a context of
 * their own, for an empty list and for a listed loan without a file.
 */
#include "shell/loan_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Three loans listed as AB, CAR, HOUSE; the script starts with the key that skips the title and
// the Enter that chooses SELECT A LOAN (keys 0 and 1), so key 2 is the first on the list.
class LoanSelection : public ::testing::Test {
protected:
    // The three loans differ on purpose in what the tests read back: CAR is the daily one and has
    // no payments, and HOUSE has 14. The files must exist before the program runs.
    LoanSelection() {
        testing::writeLoanWithPayments(vc.folder, "AB.MLY", 2);
        testing::writeLoanWithPayments(vc.folder, "CAR.DLY", 0);
        testing::writeLoanWithPayments(vc.folder, "HOUSE.MLY", 14);
        queueKeys(vc.device, "x" + kEnter);
    }
    // Adds a check that row 25 stayed blank to all tests built on this fixture, whatever else they
    // look at.
    void TearDown() override { EXPECT_TRUE(testing::row25StayedBlank(vc.device)); }

    // Keys typed after those that reach the list.
    void type(const std::string& keys) { queueKeys(vc.device, keys); }
    int run() { return runProgram(vc.console); }
    // Index k is the screen at the moment key k was taken, before it had any effect. The result of
    // a key is therefore seen at the key after it, and at() throws if the program never read that
    // many.
    const Screen& atKey(std::size_t k) const { return vc.device.screensAtKeys().at(k); }
    std::vector<std::string> files() const { return vc.folder.names(); }

    // The names are given with their blanks, eight characters wide. The selected index counts from
    // 0, and colour 14 marks that entry against 7 for the others.
    void expectList(const Screen& screen, const std::vector<std::string>& names, int selected) const {
        for (std::size_t i = 0; i < names.size(); ++i) {
            int row = 3 + static_cast<int>(i);
            EXPECT_EQ(screen.text(row, 36, 8), names[i]) << "row " << row;
            EXPECT_EQ(screen.colour(row, 36), static_cast<int>(i) == selected ? 14 : 7) << "row " << row;
        }
        // The row below the last name must be empty, which catches a name left behind when the
        // list gets shorter by a deletion.
        EXPECT_EQ(screen.trimmedRow(3 + static_cast<int>(names.size())), "");
        // The deletion warning is drawn on these five rows, so they must be blank whenever the
        // list alone is showing.
        for (int row = 10; row <= 14; ++row) {
            EXPECT_EQ(screen.trimmedRow(row), "") << "row " << row;
        }
    }

    VirtualConsole vc;
};

TEST_F(LoanSelection, ListsTheLoansAsStoredUnderItsHeadingAndHint) {
    // The first Esc leaves the list for the main menu and the second leaves the program. Most
    // scripts here end on the same pair.
    type(kEsc + kEsc);
    EXPECT_EQ(run(), 0);
    const Screen& list = atKey(2);
    EXPECT_EQ(list.trimmedRow(1), std::string(32, ' ') + "LOAN SELECTION");
    EXPECT_EQ(list.colour(1, 33), 15);
    // This row is compared in full, with its trailing blanks; trimmedRow would drop them.
    EXPECT_EQ(list.row(24), "<ESC> FOR MAIN MENU                             <ALT D> TO DELETE A LOAN FILE   ");
    EXPECT_EQ(list.colour(24, 1), 7);
    expectList(list, {"AB      ", "CAR     ", "HOUSE   "}, 0);
    // The blank padding of a name is part of the highlighted entry.
    EXPECT_EQ(list.colour(3, 43), 14);
    // Esc: back to the main menu, on its first item.
    EXPECT_EQ(atKey(3).text(1, 31, 17), "PROGRAM MAIN MENU");
    EXPECT_EQ(atKey(3).colour(3, 31), 14);
}

TEST_F(LoanSelection, DeletingTheLastLoanMovesTheSelectionUp) {
    // These are keys 2 to 7: the screen at key 4 shows HOUSE selected before Alt-D, key 5 is the
    // answer to the warning, and key 6 meets the shortened list.
    type(kDown + kDown + kAltD + "Y" + kEsc + kEsc);
    EXPECT_EQ(run(), 0);
    expectList(atKey(4), {"AB      ", "CAR     ", "HOUSE   "}, 2);

    const Screen& warning = atKey(5);
    EXPECT_EQ(warning.trimmedRow(10), "IF YOU DELETE THE LOAN FILE");
    EXPECT_EQ(warning.colour(10, 1), 31);
    EXPECT_EQ(warning.trimmedRow(11), "HOUSE, YOU WILL DELETE ALL");
    EXPECT_EQ(warning.colour(11, 1), 28);
    EXPECT_EQ(warning.colour(11, 5), 28);
    // Just the five letters of HOUSE have the second colour; the comma at column 6 is back to that
    // of the text around it.
    EXPECT_EQ(warning.colour(11, 6), 31);
    EXPECT_EQ(warning.trimmedRow(12), "RECORDS OF THIS LOAN FROM");
    EXPECT_EQ(warning.trimmedRow(13), "YOUR COMPUTER (OR DISK).  DO");
    EXPECT_EQ(warning.trimmedRow(14), "YOU WISH TO DO THIS?");
    EXPECT_EQ(warning.colour(14, 1), 31);
    // The list stays under the warning.
    EXPECT_EQ(warning.text(1, 33, 14), "LOAN SELECTION");

    // The selected index 2 no longer exists once two loans are left, so it becomes 1.
    expectList(atKey(6), {"AB      ", "CAR     "}, 1);
    EXPECT_EQ(files(), (std::vector<std::string>{"AB.MLY", "CAR.DLY"}));
}

TEST_F(LoanSelection, DeletingALoanInTheMiddleKeepsTheRowShowingTheNextLoan) {
    // The selected index stays 1, which now belongs to HOUSE. The small y is accepted like the
    // capital one used above.
    type(kDown + kAltD + "y" + kEsc + kEsc);
    EXPECT_EQ(run(), 0);
    expectList(atKey(5), {"AB      ", "HOUSE   "}, 1);
    EXPECT_EQ(files(), (std::vector<std::string>{"AB.MLY", "HOUSE.MLY"}));
}

struct CancelKey {
    const char* what;
    std::string key;
};

// GoogleTest finds this by the type's namespace and uses it to describe a failing case. Without it
// a failure would show the raw bytes of the structure.
void PrintTo(const CancelKey& cancel, std::ostream* out) { *out << cancel.what; }

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DeletionCancelled : public LoanSelection, public ::testing::WithParamInterface<CancelKey> {};

TEST_P(DeletionCancelled, AnyKeyButYLeavesTheLoanAndClearsTheWarning) {
    // The answer is key 3, and it must be used up by the warning. Esc does not also leave the
    // list, Down does not move the selection off AB, and Alt-D does not ask again.
    type(kAltD + GetParam().key + kEsc + kEsc);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(atKey(3).trimmedRow(14), "YOU WISH TO DO THIS?");
    expectList(atKey(4), {"AB      ", "CAR     ", "HOUSE   "}, 0);
    EXPECT_EQ(files(), (std::vector<std::string>{"AB.MLY", "CAR.DLY", "HOUSE.MLY"}));
}

INSTANTIATE_TEST_SUITE_P(Answers, DeletionCancelled,
                         ::testing::Values(CancelKey{"n", "n"}, CancelKey{"N", "N"}, CancelKey{"Enter", kEnter},
                                           CancelKey{"Esc", kEsc}, CancelKey{"Down arrow", kDown},
                                           CancelKey{"Alt-D", kAltD}));

// Sets up its own console because the fixture would always add three loans.
TEST(LoanSelectionOnly, DeletingTheOnlyLoanReturnsToTheMainMenuWhichThenHasNoLoans) {
    VirtualConsole vc;
    testing::writeLoanWithPayments(vc.folder, "SOLO.MLY", 1);
    queueKeys(vc.device, "x" + kEnter + kAltD + "Y" + kEnter);
    // The Esc arrives 30 seconds in, long after the three seconds of the no-loans message, so it
    // is the main menu that reads it.
    queueKeysAt(vc.device, kEsc, 30.0f);
    EXPECT_EQ(runProgram(vc.console), 0);
    // Stops the test at this point if fewer keys were read, as the screens at 4 and 5 are then
    // taken by index without a range check.
    ASSERT_EQ(vc.device.keysTaken(), 6u);
    EXPECT_EQ(vc.device.screensAtKeys()[4].text(1, 31, 17), "PROGRAM MAIN MENU");
    EXPECT_EQ(vc.device.screensAtKeys()[4].colour(3, 31), 14);
    // SELECT A LOAN now shows the no-loans message and returns by itself: the Esc is read by the
    // main menu, not by a list.
    EXPECT_EQ(vc.device.screensAtKeys()[5].text(1, 31, 17), "PROGRAM MAIN MENU");
    EXPECT_TRUE(vc.folder.names().empty());
}

TEST_F(LoanSelection, EnterOpensTheLoanOnItsSummaryAndLoanMenu) {
    type(kDown + kEnter + kEsc + kEsc);
    EXPECT_EQ(run(), 0);
    const Screen& loan = atKey(4);
    // CAR has no payments, so its last payment line shows the date of origin and its total is 0.
    EXPECT_EQ(loan.trimmedRow(1), std::string(37, ' ') + "CAR");
    EXPECT_EQ(loan.trimmedRow(2), std::string(31, ' ') + "DAILY INTEREST");
    EXPECT_EQ(loan.trimmedRow(4), std::string(26, ' ') + "BALANCE          50000.00");
    EXPECT_EQ(loan.trimmedRow(9), std::string(23, ' ') + "LAST PAYMENT     DECEMBER 15, 1989");
    EXPECT_EQ(loan.trimmedRow(10), std::string(23, ' ') + "TOTAL PAYMENTS             0");
    EXPECT_EQ(loan.trimmedRow(14), "  LOAN MENU");
    const std::vector<std::string> items = {"CHECK LOAN STATUS",    "MAKE A PAYMENT",      "CHANGE MINIMUM PAYMENT",
                                            "CHANGE ESCROW",        "CHANGE INTEREST RATE", "DELETE LAST PAYMENT",
                                            "PRINT LOAN INFORMATION"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        int row = 15 + static_cast<int>(i);
        EXPECT_EQ(loan.trimmedRow(row), items[i]);
        EXPECT_EQ(loan.colour(row, 1), i == 0 ? 14 : 7);
    }
    EXPECT_EQ(loan.trimmedRow(24), "<ESC> TO BACK UP");
    // Esc on the loan menu: back to the main menu.
    EXPECT_EQ(atKey(5).text(1, 31, 17), "PROGRAM MAIN MENU");
}

TEST_F(LoanSelection, AfterAnOperationTheLoanIsRedrawnWithTheMenuOnItsFirstItem) {
    // HOUSE, MAKE A PAYMENT; Esc leaves the payment, the loan, the program.
    type(kDown + kDown + kEnter + kDown + kEnter + kEsc + kEsc + kEsc);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(atKey(6).colour(16, 1), 14);
    const Screen& again = atKey(8);
    EXPECT_EQ(again.trimmedRow(1), std::string(35, ' ') + "HOUSE");
    EXPECT_EQ(again.trimmedRow(10), std::string(23, ' ') + "TOTAL PAYMENTS            14");
    EXPECT_EQ(again.trimmedRow(9), std::string(23, ' ') + "LAST PAYMENT     FEBRUARY 5, 1991");
    EXPECT_EQ(again.colour(15, 1), 14);
    EXPECT_EQ(again.colour(16, 1), 7);
}

TEST_F(LoanSelection, TheSummaryIsReloadedFromTheFileAfterAnOperation) {
    // HOUSE, DELETE LAST PAYMENT (item 6), Y.
    type(kDown + kDown + kEnter + testing::repeated(kDown, 5) + kEnter + "Y" + kEsc + kEsc);
    EXPECT_EQ(run(), 0);
    const Screen& after = vc.device.screensAtKeys().at(12);
    EXPECT_EQ(after.trimmedRow(4), std::string(26, ' ') + "BALANCE          48700.00");
    EXPECT_EQ(after.trimmedRow(9), std::string(23, ' ') + "LAST PAYMENT     JANUARY 5, 1991");
    EXPECT_EQ(after.trimmedRow(10), std::string(23, ' ') + "TOTAL PAYMENTS            13");
    EXPECT_EQ(after.colour(15, 1), 14);
}

TEST_F(LoanSelection, AFailingReadWhileLoadingEndsTheProgramAndLeavesTheFileAsItWas) {
    std::string before = vc.folder.readFile("AB.MLY");
    // Reading the header, the first read of loading.
    vc.files.failOn(testing::FaultyFileSystem::Call::Read, "AB.MLY");
    type(kEnter);
    queueKeysAt(vc.device, kEsc, 30.0f);
    // The failure ends the program with status 1 instead of returning to the list, and the console
    // must be left in colour 7.
    EXPECT_EQ(runProgram(vc.console), 1);
    EXPECT_EQ(vc.folder.readFile("AB.MLY"), before);
    EXPECT_EQ(vc.console.colour(), 7);
}

TEST(LoanSelectionDirect, NoLoansShowTheMessageForThreeSeconds) {
    VirtualConsole vc;
    ProgramContext context(vc.console);
    // The key is set for a time well after the message. It is still in the queue at the end, which
    // shows that the message went away by itself and was not dismissed.
    queueKeysAt(vc.device, "k", 30.0f);
    runLoanSelection(context);
    EXPECT_EQ(vc.screen().trimmedRow(12), std::string(25, ' ') + "THERE ARE NO LOANS TO SELECT");
    EXPECT_EQ(vc.colour(12, 26), 15);
    EXPECT_NEAR(vc.device.secondsElapsed(), 3.0, 0.02);
    EXPECT_EQ(vc.device.keysLeft(), 1u);
}

TEST(LoanSelectionDirect, ALoanFileGoneSinceStartUpIsAFailure) {
    VirtualConsole vc;
    ProgramContext context(vc.console);
    // Puts a loan into the directory of an empty folder by hand, so the list offers a name whose
    // file cannot be opened.
    context.directory.append(LoanEntry{"GONE    ", LoanKind::Monthly});
    queueKeys(vc.device, kEnter);
    EXPECT_THROW(runLoanSelection(context), Failure);
    // After the failure no loan may count as open, and the attempt to open the file must not have
    // created one.
    EXPECT_FALSE(context.openLoan.has_value());
    EXPECT_TRUE(vc.folder.names().empty());
}

}  // namespace
}  // namespace pennywardston
