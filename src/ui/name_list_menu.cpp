/*
 * Builds a full-screen menu from a list of names, one to a row, and leaves running it to the
 * caller.
 */
#include "ui/name_list_menu.h"

#include <utility>

#include "base/colours.h"

namespace pennywardston {

namespace {
constexpr int kFirstRow = 3;
constexpr int kNameColumn = 36;
}  // namespace

std::vector<MenuItem> nameListItems(const std::vector<std::string>& names) {
    std::vector<MenuItem> items;
    for (std::size_t i = 0; i < names.size(); ++i) items.push_back({names[i], kFirstRow + static_cast<int>(i), kNameColumn});
    return items;
}

HighlightMenu nameListMenu(const std::vector<std::string>& names, ScreenPosition headingAt, std::string heading) {
    // Numbering from 0 makes the chosen number an index into the names; Esc gives the count of
    // names, which is no valid index.
    HighlightMenu menu(nameListItems(names), 0);
    // The heading is captured by value because the menu draws it after this call has returned.
    menu.withRedraw(HighlightMenu::Redraw::WholeScreen)
        .withHeading([headingAt, heading = std::move(heading)](Console& screen) {
            screen.setColour(colour::kBrightWhite);
            screen.moveTo(headingAt);
            screen.printLine(heading);
        });
    return menu;
}

}  // namespace pennywardston
