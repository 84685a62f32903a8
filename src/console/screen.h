// The 25 x 80 text screen as the Console draws it: each cell a code page 437 byte and a colour
// 0 to 31 (16 to 31 blink). Rows and columns are counted from 1. Devices present it; tests read
// it back as text and colour at (row, column).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/colours.h"

namespace pennywardston {

// A place on the screen, counted from 1: row 1 to 25, column 1 to 80.
struct ScreenPosition {
    int row;
    int column;
};

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t colour = colour::kGrey;
    bool operator==(const Cell&) const = default;
};

class Screen {
public:
    static constexpr int kRows = 25;
    static constexpr int kColumns = 80;

    Cell& at(int row, int column) { return cells_[index(row, column)]; }
    const Cell& at(int row, int column) const { return cells_[index(row, column)]; }

    // Blank every cell; the blanks take `colour`.
    void clear(std::uint8_t colour = colour::kGrey);

    // `length` characters from (row, column), cut at column 80.
    std::string text(int row, int column, int length) const;
    // The whole row, 80 characters.
    std::string row(int row) const { return text(row, 1, kColumns); }
    // The whole row with trailing blanks removed.
    std::string trimmedRow(int row) const;
    int colour(int row, int column) const { return at(row, column).colour; }
    // The whole screen as 25 trimmed lines joined by '\n' (for test failure messages).
    std::string dump() const;

    bool operator==(const Screen&) const = default;

private:
    static int index(int row, int column) { return (row - 1) * kColumns + (column - 1); }
    std::array<Cell, kRows * kColumns> cells_{};
};

}  // namespace pennywardston
