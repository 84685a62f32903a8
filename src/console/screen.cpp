/*
 * Fills the cell grid and reads it back; row, trimmedRow and dump all go through text().
 */
#include "console/screen.h"

namespace pennywardston {

void Screen::clear(std::uint8_t colour) {
    for (Cell& cell : cells_) cell = Cell{' ', colour};
}

std::string Screen::text(int row, int column, int length) const {
    std::string result;
    // Only the right edge is cut: 5 characters from column 78 give 3. Row and column must already
    // be on the screen.
    for (int c = column; c < column + length && c <= kColumns; ++c)
        result.push_back(static_cast<char>(at(row, c).character));
    return result;
}

std::string Screen::trimmedRow(int row) const {
    std::string line = this->row(row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string Screen::dump() const {
    std::string result;
    for (int r = 1; r <= kRows; ++r) {
        result += trimmedRow(r);
        result += '\n';
    }
    return result;
}

}  // namespace pennywardston
