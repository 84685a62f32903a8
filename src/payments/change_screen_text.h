// The change screens (minimum payment, escrow, rate) write their lines from column 38 of the
// right half of the loan summary screen, which stays visible; their fields blank 13 columns
// before each key.
#pragma once

#include <string_view>

#include "console/console.h"

namespace pennywardston {

constexpr int kChangeScreenColumn = 38;
constexpr int kChangeFieldBlankWidth = 13;

inline void printChangeLine(Console& console, int row, std::string_view text) {
    console.moveTo(row, kChangeScreenColumn);
    console.print(text);
}

}  // namespace pennywardston
