// What a screen test asserts about a handful of cells: the text from (row, column) and the
// colour it starts in, as one table of cases.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen.h"

namespace pennywardston::testing {

struct ExpectedCell {
    int row;
    int column;
    std::string text;
    int colour;
};

inline void expectCells(const Screen& screen, const std::vector<ExpectedCell>& cells) {
    for (const ExpectedCell& cell : cells) {
        SCOPED_TRACE("row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column) + ": " + cell.text);
        EXPECT_EQ(screen.text(cell.row, cell.column, static_cast<int>(cell.text.size())), cell.text);
        EXPECT_EQ(screen.colour(cell.row, cell.column), cell.colour);
    }
}

}  // namespace pennywardston::testing
