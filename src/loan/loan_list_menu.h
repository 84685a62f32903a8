// The loan list, as loan selection and the refinance show it: a whole-screen HighlightMenu of the
// directory's names as stored (blank-padded), one a row from row 3 at column 36, numbered from 0
// like the directory, under a heading in bright white. The caller adds its own hint and keys.
#pragma once

#include <string>
#include <vector>

#include "base/screen.h"
#include "loan/loan_directory.h"
#include "ui/highlight_menu.h"

namespace pennywardston {

// The menu's items for `directory` as it stands, for a list that must follow a deletion.
std::vector<MenuItem> loanListItems(const LoanDirectory& directory);

HighlightMenu loanListMenu(const LoanDirectory& directory, ScreenPosition headingAt, std::string heading);

}  // namespace pennywardston
