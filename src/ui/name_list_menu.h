// A list of names to choose from, as loan selection and the refinance show the loans: a
// whole-screen HighlightMenu of the names as given (blank-padded names keep their blanks), one a
// row from row 3 at column 36, numbered from 0 in their order, under a heading in bright white.
// The caller adds its own hint and keys.
#pragma once

#include <string>
#include <vector>

#include "console/screen.h"
#include "ui/highlight_menu.h"

namespace pennywardston {

// The menu's items for `names` as they stand, for a list that must follow a deletion.
std::vector<MenuItem> nameListItems(const std::vector<std::string>& names);

HighlightMenu nameListMenu(const std::vector<std::string>& names, ScreenPosition headingAt, std::string heading);

}  // namespace pennywardston
