// HighlightMenu: a column of items, the current one in colour 14 and the others in 7. Down ("2",
// or any key whose last character is "P") and Up ("8", or last character "H") wrap around, both
// tested on every key, Down first; Enter chooses; Esc gives one past the last item number.
//
// Fixed menus number their items from 1; the loan lists number their entries from 0 (set
// `firstNumber`). A whole-screen menu clears the screen and draws its heading (the owner's
// `drawHeading`) before its items on every redraw; an items-only menu redraws just its items and
// hint. A menu's own keys (the loan list's Alt-D) are handed to `onOtherKey`, tested after Enter
// and Esc; it may change the items and the current number, or end the menu.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"

namespace pennywardston {

struct MenuItem {
    std::string text;
    int row;
    int column;
};

class HighlightMenu {
public:
    enum class Redraw { ItemsOnly, WholeScreen };

    // What the owner's key handler asks of the menu.
    struct KeyResult {
        // Set to end the menu with this result.
        std::optional<int> endWith;
    };
    using KeyHandler = std::function<KeyResult(HighlightMenu& menu, const std::string& key)>;

    HighlightMenu(std::vector<MenuItem> items, int firstNumber = 1);

    HighlightMenu& withHint(std::string hint);
    HighlightMenu& withRedraw(Redraw redraw);
    HighlightMenu& withHeading(std::function<void(Console&)> drawHeading);
    HighlightMenu& withKeyHandler(KeyHandler handler);

    // Draws, reads keys until Enter or Esc, returns the chosen number or, after Esc, one past
    // the last item number. The current item starts at `start` (a number in the menu's range).
    int run(Console& console, int start);

    // For key handlers.
    std::vector<MenuItem>& items() { return items_; }
    int current() const { return current_; }
    void setCurrent(int number) { current_ = number; }
    int firstNumber() const { return firstNumber_; }
    int lastNumber() const { return firstNumber_ + static_cast<int>(items_.size()) - 1; }

private:
    void draw(Console& console) const;

    std::vector<MenuItem> items_;
    int firstNumber_;
    int current_ = 1;
    std::optional<std::string> hint_;
    Redraw redraw_ = Redraw::ItemsOnly;
    std::function<void(Console&)> drawHeading_;
    KeyHandler keyHandler_;
};

// Items on consecutive rows of one column, from `firstRow`.
std::vector<MenuItem> columnOfItems(const std::vector<std::string>& texts, int firstRow, int column);

}  // namespace pennywardston
