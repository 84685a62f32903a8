/*
 * Checks how a form row frames the field typed in it: begin shows the help and highlights the
 * label, and accepted clears both and draws the final look. Between the two calls the tests print
 * where a field would type, so no field is needed. The console's current colour is part of the
 * contract, since the field and the look draw with whatever the row leaves set.
 */
#include "ui/form_row.h"

#include <gtest/gtest.h>

#include <string>

#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using testing::VirtualConsole;

const FormRowLayout kBalanceRow{7, "OPENING BALANCE", "ENTER THE INITIAL LOAN AMOUNT", 50, 35, 12};

TEST(FormRow, BeginShowsHelpAndHighlightsTheLabel) {
    VirtualConsole vc;
    vc.console.moveTo(7, 2);
    vc.console.print("OPENING BALANCE");  // drawn by the form in colour 7
    // The row draws the label again at column 2, over the form's grey one, so its 15 letters end
    // at column 16.
    FormRow row(vc.console, kBalanceRow);
    row.begin();
    EXPECT_EQ(vc.text(7, 50, 29), "ENTER THE INITIAL LOAN AMOUNT");
    EXPECT_EQ(vc.colour(7, 50), 7);
    EXPECT_EQ(vc.colour(7, 78), 7);
    EXPECT_EQ(vc.text(7, 2, 15), "OPENING BALANCE");
    EXPECT_EQ(vc.colour(7, 2), 15);
    EXPECT_EQ(vc.colour(7, 16), 15);
    // The field that follows types in colour 15.
    EXPECT_EQ(vc.console.colour(), 15);
}

TEST(FormRow, AcceptedBlanksHelpAndTypingAreaThenDrawsInGrey) {
    VirtualConsole vc;
    FormRow row(vc.console, kBalanceRow);
    row.begin();
    vc.console.moveTo(7, 35);
    vc.console.print(" $123,456.78");  // as the field left it
    int colourForLook = -1;
    row.accepted([&](Console& console) {
        // The colour is read inside the callback because the row must set grey before it calls the
        // look.
        colourForLook = console.colour();
        console.moveTo(7, 37);
        console.print("LOOK");
    });
    EXPECT_EQ(colourForLook, 7);
    EXPECT_EQ(vc.text(7, 35, 12), "  LOOK      ");
    EXPECT_EQ(vc.colour(7, 37), 7);
    // The trimmed row ends at LOOK in column 40, which shows that the help from column 50 on is
    // gone.
    EXPECT_EQ(vc.screen().trimmedRow(7), " OPENING BALANCE" + std::string(20, ' ') + "LOOK");
    EXPECT_EQ(vc.colour(7, 2), 7);
    EXPECT_EQ(vc.colour(7, 16), 7);
}

TEST(FormRow, ShowHelpReplacesTheHelpTextAndKeepsTheTypingColour) {
    VirtualConsole vc;
    FormRowLayout layout{5, "NAME OF LOAN (8 CHARACTERS MAX)", "ENTER THE NAME OF YOUR LOAN", 50, 36, 12};
    FormRow row(vc.console, layout);
    row.begin();
    // The two trailing blanks bring the message to 27 characters, the length of the help it
    // covers.
    row.showHelp("THAT NAME IS ALREADY USED  ", 15);
    EXPECT_EQ(vc.text(5, 50, 27), "THAT NAME IS ALREADY USED  ");
    EXPECT_EQ(vc.colour(5, 50), 15);
    EXPECT_EQ(vc.console.colour(), 15);
    row.showHelp("ENTER THE NAME OF YOUR LOAN", 7);
    EXPECT_EQ(vc.text(5, 50, 27), "ENTER THE NAME OF YOUR LOAN");
    EXPECT_EQ(vc.colour(5, 50), 7);
    EXPECT_EQ(vc.console.colour(), 15);

    // A longer text shown over the help is blanked whole on acceptance.
    row.showHelp("A MESSAGE LONGER THAN THE HELP TEXT", 15);
    row.accepted([](Console&) {});
    // The 31 columns reach past the 27 of the layout's own help, so blanking by that length alone
    // would leave the end of the message.
    EXPECT_EQ(vc.text(5, 50, 31), std::string(31, ' '));
}

}  // namespace
}  // namespace pennywardston
