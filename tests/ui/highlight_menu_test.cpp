/*
 * Runs highlight menus on a virtual console from queued keys and checks the number returned and
 * the colours of the items. Arrow keys move the current item, Enter returns its number, and Esc
 * returns one past the last. Items are numbered from 1 unless the menu is given another first
 * number, which shifts the Esc result too. Pictures of the screen made as keys are read show the
 * menu between two keys.
 */
#include "ui/highlight_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/key_script.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;

HighlightMenu threeItems() {
    HighlightMenu menu(columnOfItems({"SELECT A LOAN", "START A NEW LOAN", "USE LOAN CALCULATOR"}, 3, 31));
    menu.withHint("<ESC> TO QUIT");
    return menu;
}

// The menu is taken by value, so one menu can serve several runs without a run changing it for the
// next.
int runWith(HighlightMenu menu, const std::string& keys, int start = 1) {
    VirtualConsole vc;
    queueKeys(vc.device, keys);
    return menu.run(vc.console, start);
}

TEST(HighlightMenu, KeysMoveTheCurrentItemWithWrapAroundAndEnterOrEscEnd) {
    struct Case {
        const char* what;
        std::string keys;
        int result;
    };
    // On the PC the scan codes of the up and down arrows are 72 and 80, the letters H and P, which
    // is why these capitals move and the small letters do not.
    const Case cases[] = {
        {"enter on the start item", kEnter, 1},
        {"down arrow", kDown + kEnter, 2},
        {"down from the last wraps to the first", kDown + kDown + kDown + kEnter, 1},
        {"up from the first wraps to the last", kUp + kEnter, 3},
        {"digit 2 moves down", "2" + kEnter, 2},
        {"digit 8 moves up", "8" + kEnter, 3},
        {"capital P moves down", "P" + kEnter, 2},
        {"capital H moves up", "H" + kEnter, 3},
        {"other digits, small letters and left arrow do nothing", "5ph" + kLeft + kEnter, 1},
        {"esc gives one past the last", kDown + kEsc, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runWith(threeItems(), c.keys), c.result);
    }

    HighlightMenu sevenItems(columnOfItems({"A", "B", "C", "D", "E", "F", "G"}, 15, 1));
    EXPECT_EQ(runWith(sevenItems, kEsc), 8);

    // A list numbered from 0 with a single entry: both moves leave it current.
    HighlightMenu oneLoan(columnOfItems({"HOUSE   "}, 3, 36), 0);
    EXPECT_EQ(runWith(oneLoan, kUp + kDown + "82" + kEnter, 0), 0);
    // With one entry numbered 0, one past the last is 1, the same number that means the first item
    // in a menu counted from 1.
    EXPECT_EQ(runWith(oneLoan, kEsc, 0), 1);
}

TEST(HighlightMenu, DrawsTheCurrentItemInYellowTheOthersInGreyAndTheHintOnRow24) {
    VirtualConsole vc;
    vc.console.moveTo(1, 31);
    vc.console.print("PROGRAM MAIN MENU");
    queueKeys(vc.device, kDown + kEnter);
    threeItems().run(vc.console, 1);

    // Picture 1 was made as Enter was read, after the down arrow had moved the highlight from row
    // 3 to row 4.
    const Screen& afterDown = vc.device.screensAtKeys()[1];
    EXPECT_EQ(afterDown.text(3, 31, 13), "SELECT A LOAN");
    EXPECT_EQ(afterDown.colour(3, 31), 7);
    EXPECT_EQ(afterDown.text(4, 31, 16), "START A NEW LOAN");
    EXPECT_EQ(afterDown.colour(4, 31), 14);
    EXPECT_EQ(afterDown.colour(4, 46), 14);
    EXPECT_EQ(afterDown.colour(5, 31), 7);
    EXPECT_EQ(afterDown.text(24, 1, 14), "<ESC> TO QUIT ");
    EXPECT_EQ(afterDown.colour(24, 1), 7);
    // Items-only: what the owner drew around the menu stays.
    EXPECT_EQ(afterDown.text(1, 31, 17), "PROGRAM MAIN MENU");
}

TEST(HighlightMenu, AWholeScreenMenuClearsAndRedrawsOnAMeaninglessKey) {
    VirtualConsole vc;
    HighlightMenu menu(columnOfItems({"CAR     ", "HOUSE   "}, 3, 36), 0);
    menu.withRedraw(HighlightMenu::Redraw::WholeScreen).withHeading([](Console& console) {
        console.setColour(15);
        console.moveTo(1, 33);
        console.printLine("LOAN SELECTION");
    });
    queueKeys(vc.device, "X" + kEsc);
    int otherKeys = 0;
    // The handler gets the X, which has no meaning to the menu. Its empty result keeps the menu
    // running, and the redraw comes after it, so STRAY has to vanish.
    menu.withKeyHandler([&](HighlightMenu&, const std::string&) -> HighlightMenu::KeyResult {
        // Something written between two drawings must be gone after the redraw.
        vc.console.moveTo(12, 1);
        vc.console.print("STRAY");
        ++otherKeys;
        return {};
    });
    // Two entries numbered from 0 make Esc return 2. The count of 1 below shows that Esc did not
    // reach the handler.
    EXPECT_EQ(menu.run(vc.console, 0), 2);
    EXPECT_EQ(otherKeys, 1);
    const Screen& redrawn = vc.device.screensAtKeys()[1];
    EXPECT_EQ(redrawn.text(12, 1, 5), "     ");
    EXPECT_EQ(redrawn.text(1, 33, 14), "LOAN SELECTION");
    EXPECT_EQ(redrawn.colour(1, 33), 15);
    EXPECT_EQ(redrawn.text(3, 36, 8), "CAR     ");
    // The heading left the colour at 15, so the menu must set its own colours for the items.
    EXPECT_EQ(redrawn.colour(3, 36), 14);
    EXPECT_EQ(redrawn.colour(4, 36), 7);
}

TEST(HighlightMenu, AMenusOwnKeyIsTestedAfterEnterAndEsc) {
    auto endOnAltD = [](HighlightMenu& menu, const std::string& key) -> HighlightMenu::KeyResult {
        // A result with a number ends the run and becomes its return value: Down makes item 2
        // current, so the run gives 102.
        if (key == kAltD) return {menu.current() + 100};
        return {};
    };
    HighlightMenu menu = threeItems();
    menu.withKeyHandler(endOnAltD);
    EXPECT_EQ(runWith(menu, kDown + kAltD), 102);
    // Enter ends the run with item 1 before the second key is read.
    EXPECT_EQ(runWith(menu, kEnter + kAltD), 1);
}

}  // namespace
}  // namespace pennywardston
