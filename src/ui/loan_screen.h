// The loan screen's regions, named once. The loan summary fills rows 1 to 13; the loan menu
// stands below it at rows 15 to 21, column 1; the screens an operation draws over the summary
// (make a payment, the print menu) use the right half beside the menu, from row 15, column 41;
// the change screens (minimum payment, escrow, rate) write their lines from column 38 and blank
// 13 columns of their fields before each key.
#pragma once

#include "console/screen.h"

namespace pennywardston::loan_screen {

inline constexpr ScreenPosition kMenu{15, 1};
inline constexpr ScreenPosition kWorkArea{15, 41};
inline constexpr int kChangeColumn = 38;
inline constexpr int kChangeFieldBlankWidth = 13;

}  // namespace pennywardston::loan_screen
