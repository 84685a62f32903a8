/*
 * Runs highlight menus against a virtual console, feeding keys and checking the number that run()
 * returns and the screen as it stood at a given key. A menu numbers its items from a first number,
 * 1 unless told otherwise; Enter returns the current number and Esc the one after the last.
 * Further tests cover colours, the two ways of redrawing and a key handler that can end the menu
 * with a result of its own.
 */
#include "console/highlight_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using testing::VirtualConsole;

// The items go one below the other from row 3, column 31, so the second stands on row 4 and the
// third on row 5.
HighlightMenu threeItems() {
    HighlightMenu menu(columnOfItems({"SELECT A LOAN", "START A NEW LOAN", "USE LOAN CALCULATOR"}, 3, 31));
    menu.withHint("<ESC> TO QUIT");
    return menu;
}

// Takes the menu by value, so each run works on its own copy. The whole key script is queued
// before run() starts, and it has to end in a key that ends the menu.
int runWith(HighlightMenu menu, const std::vector<std::string>& keys, int start = 1) {
    VirtualConsole vc;
    for (const std::string& key : keys) vc.device.key(key);
    return menu.run(vc.console, start);
}

TEST(HighlightMenu, KeysMoveTheCurrentItemWithWrapAroundAndEnterOrEscEnd) {
    const std::string down = VirtualDevice::down(), up = VirtualDevice::up(), enter = VirtualDevice::enter();
    const std::string esc = VirtualDevice::escape();
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        int result;
    };
    // "P" and "H" work because they are the second characters of the Down and Up keys; small "p"
    // and "h" are not. Three Downs from item 1 go 2, 3 and back to 1.
    const Case cases[] = {
        {"enter on the start item", {enter}, 1},
        {"down arrow", {down, enter}, 2},
        {"down from the last wraps to the first", {down, down, down, enter}, 1},
        {"up from the first wraps to the last", {up, enter}, 3},
        {"digit 2 moves down", {"2", enter}, 2},
        {"digit 8 moves up", {"8", enter}, 3},
        {"capital P moves down", {"P", enter}, 2},
        {"capital H moves up", {"H", enter}, 3},
        {"other digits, small letters and left arrow do nothing", {"5", "p", "h", VirtualDevice::left(), enter}, 1},
        {"esc gives one past the last", {down, esc}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runWith(threeItems(), c.keys), c.result);
    }

    // Seven items numbered from 1 make Esc return 8, so the result depends on the length of the
    // list and is no fixed code.
    HighlightMenu sevenItems(columnOfItems({"A", "B", "C", "D", "E", "F", "G"}, 15, 1));
    EXPECT_EQ(runWith(sevenItems, {VirtualDevice::escape()}), 8);

    // A list numbered from 0 with a single entry: both moves leave it current.
    HighlightMenu oneLoan(columnOfItems({"HOUSE   "}, 3, 36), 0);
    // With one item numbered 0, Enter gives 0 and Esc gives 1, so the caller must know the list's
    // length to tell Esc from a choice.
    EXPECT_EQ(runWith(oneLoan, {up, down, "8", "2", enter}, 0), 0);
    EXPECT_EQ(runWith(oneLoan, {esc}, 0), 1);
}

TEST(HighlightMenu, DrawsTheCurrentItemInYellowTheOthersInGreyAndTheHintOnRow24) {
    VirtualConsole vc;
    // Drawn before the menu runs, to show at the end that this menu leaves the rest of the screen
    // alone.
    vc.console.moveTo(1, 31);
    vc.console.print("PROGRAM MAIN MENU");
    vc.device.key(VirtualDevice::down()).key(VirtualDevice::enter());
    threeItems().run(vc.console, 1);

    // Index 0 is the screen when Down was read, index 1 the one when Enter was read, after the
    // highlight had moved to the second item.
    const Screen& afterDown = vc.device.screensAtKeys()[1];
    EXPECT_EQ(afterDown.text(3, 31, 13), "SELECT A LOAN");
    EXPECT_EQ(afterDown.colour(3, 31), 7);
    EXPECT_EQ(afterDown.text(4, 31, 16), "START A NEW LOAN");
    EXPECT_EQ(afterDown.colour(4, 31), 14);
    // The last of the item's 16 characters (31 + 16 - 1 = 46), so the highlight covers the full
    // text.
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
    // "X" has no meaning to the menu and goes to the handler; Esc then ends the run with 2, one
    // past items 0 and 1.
    vc.device.type("X").key(VirtualDevice::escape());
    int otherKeys = 0;
    // An empty result tells the menu to go on, which makes it redraw. The handler writes its stray
    // text first, so a redraw that did not clear the screen would leave it on row 12.
    menu.withKeyHandler([&](HighlightMenu&, const std::string&) -> HighlightMenu::KeyResult {
        // Something written between two drawings must be gone after the redraw.
        vc.console.moveTo(12, 1);
        vc.console.print("STRAY");
        ++otherKeys;
        return {};
    });
    EXPECT_EQ(menu.run(vc.console, 0), 2);
    EXPECT_EQ(otherKeys, 1);
    // The screen at the second key, after the redraw: the stray text is gone, the heading is back
    // in its own colour, and the first item is still highlighted.
    const Screen& redrawn = vc.device.screensAtKeys()[1];
    EXPECT_EQ(redrawn.text(12, 1, 5), "     ");
    EXPECT_EQ(redrawn.text(1, 33, 14), "LOAN SELECTION");
    EXPECT_EQ(redrawn.colour(1, 33), 15);
    EXPECT_EQ(redrawn.text(3, 36, 8), "CAR     ");
    EXPECT_EQ(redrawn.colour(3, 36), 14);
    EXPECT_EQ(redrawn.colour(4, 36), 7);
}

// Returning a number from the handler ends the menu with it: Down makes item 2 current, and Alt-D
// then gives 2 + 100 = 102. In the second run Enter has already returned 1 before Alt-D is read.
TEST(HighlightMenu, AMenusOwnKeyIsTestedAfterEnterAndEsc) {
    auto endOnAltD = [](HighlightMenu& menu, const std::string& key) -> HighlightMenu::KeyResult {
        if (key == VirtualDevice::altD()) return {menu.current() + 100};
        return {};
    };
    HighlightMenu menu = threeItems();
    menu.withKeyHandler(endOnAltD);
    EXPECT_EQ(runWith(menu, {VirtualDevice::down(), VirtualDevice::altD()}), 102);
    EXPECT_EQ(runWith(menu, {VirtualDevice::enter(), VirtualDevice::altD()}), 1);
}

}  // namespace
}  // namespace pennywardston
