/*
 * Runs a menu as a loop that draws the items, waits for a key, moves the highlight and then checks
 * for an ending. Numbers seen by callers and key handlers are offset by the first number, so an
 * item's index is its number less that offset. The with... methods set options and return the menu
 * for chaining, before run is called.
 */
#include "ui/highlight_menu.h"

#include "base/colours.h"
#include "base/pc_keys.h"

namespace pennywardston {

namespace {
constexpr ScreenPosition kHint{24, 1};
}  // namespace

HighlightMenu::HighlightMenu(std::vector<MenuItem> items, int firstNumber)
    : items_(std::move(items)), firstNumber_(firstNumber), current_(firstNumber) {}

HighlightMenu& HighlightMenu::withHint(std::string hint) {
    hint_ = std::move(hint);
    return *this;
}

HighlightMenu& HighlightMenu::withRedraw(Redraw redraw) {
    redraw_ = redraw;
    return *this;
}

HighlightMenu& HighlightMenu::withHeading(std::function<void(Console&)> drawHeading) {
    drawHeading_ = std::move(drawHeading);
    return *this;
}

HighlightMenu& HighlightMenu::withKeyHandler(KeyHandler handler) {
    keyHandler_ = std::move(handler);
    return *this;
}

void HighlightMenu::draw(Console& console) const {
    if (redraw_ == Redraw::WholeScreen) {
        console.clearScreen();
        if (drawHeading_) drawHeading_(console);
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        int number = firstNumber_ + static_cast<int>(i);
        console.setColour(number == current_ ? colour::kYellow : colour::kGrey);
        console.moveTo(items_[i].row, items_[i].column);
        console.printLine(items_[i].text);
    }
    if (hint_) {
        console.setColour(colour::kGrey);
        console.moveTo(kHint);
        console.print(*hint_);
    }
}

int HighlightMenu::run(Console& console, int start) {
    current_ = start;
    for (;;) {
        // Drawing on every pass is what makes a handler's changes to the items or the current
        // number visible.
        draw(console);
        std::string key = console.pollUntilKey();
        // Down's and Up's scan codes are the letters P and H, so a typed P or H moves too.
        if (key == "2" || key.back() == pc_key::kDown)
            current_ = current_ >= lastNumber() ? firstNumber_ : current_ + 1;
        if (key == "8" || key.back() == pc_key::kUp)
            current_ = current_ <= firstNumber_ ? lastNumber() : current_ - 1;
        if (key.front() == pc_key::kEnter) return current_;
        // Three items numbered from 0 give 3 here, and numbered from 1 give 4.
        if (key.front() == pc_key::kEscape) return lastNumber() + 1;
        if (keyHandler_) {
            // The handler also gets the movement keys, after the highlight has moved. If it
            // removes the last item while that is current, it must lower the current number, or a
            // following Enter returns the same number as Esc.
            KeyResult result = keyHandler_(*this, key);
            if (result.endWith) return *result.endWith;
        }
    }
}

std::vector<MenuItem> columnOfItems(const std::vector<std::string>& texts, int firstRow, int column) {
    std::vector<MenuItem> items;
    for (std::size_t i = 0; i < texts.size(); ++i)
        items.push_back({texts[i], firstRow + static_cast<int>(i), column});
    return items;
}

}  // namespace pennywardston
