// The change screens (minimum payment, escrow, rate) write their lines in their column of the
// loan screen (ui/loan_screen.h), beside the summary, which stays visible.
#pragma once

#include <string_view>

#include "console/console.h"
#include "ui/loan_screen.h"

namespace pennywardston {

constexpr int kChangeFieldBlankWidth = loan_screen::kChangeFieldBlankWidth;
// The first row the change screens write on.
constexpr int kChangeFirstRow = loan_screen::kWorkArea.row;

inline void printChangeLine(Console& console, int row, std::string_view text) {
    console.moveTo(row, loan_screen::kChangeColumn);
    console.print(text);
}

}  // namespace pennywardston
