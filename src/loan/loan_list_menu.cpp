/*
 * Turns the directory's entries into menu items and builds the loan menu from them, with the first
 * item's index, 0, passed as the start.
 */
#include "loan/loan_list_menu.h"

#include <utility>

#include "base/colours.h"

namespace pennywardston {

namespace {
constexpr int kFirstRow = 3;
constexpr int kNameColumn = 36;
}  // namespace

std::vector<MenuItem> loanListItems(const LoanDirectory& directory) {
    std::vector<MenuItem> items;
    for (std::size_t i = 0; i < directory.entries().size(); ++i)
        items.push_back({directory.entries()[i].name, kFirstRow + static_cast<int>(i), kNameColumn});
    return items;
}

HighlightMenu loanListMenu(const LoanDirectory& directory, ScreenPosition headingAt, std::string heading) {
    HighlightMenu menu(loanListItems(directory), 0);
    // The callback owns its heading text and a copy of the position, so it needs nothing of this
    // function's locals after the menu is returned.
    menu.withRedraw(HighlightMenu::Redraw::WholeScreen)
        .withHeading([headingAt, heading = std::move(heading)](Console& screen) {
            screen.setColour(colour::kBrightWhite);
            screen.moveTo(headingAt);
            screen.printLine(heading);
        });
    return menu;
}

}  // namespace pennywardston
