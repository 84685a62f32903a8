/*
 * Builds each row of a box as one string from the same pattern, so rows given the same widths line
 * up when printed one below another.
 */
#include "ui/box_drawing.h"

namespace pennywardston {

namespace {

// Widths {2, 3} give 1 + 2 + 1 + 3 + 1 = 8 characters. An empty list gives just the two ends. A
// width must not be negative, as the cast would make it huge.
std::string boxRow(char left, std::initializer_list<int> cellWidths, char junction, char right, char fill) {
    std::string row(1, left);
    bool first = true;
    for (int width : cellWidths) {
        if (!first) row += junction;
        row.append(static_cast<std::size_t>(width), fill);
        first = false;
    }
    row += right;
    return row;
}

}  // namespace

std::string boxTop(std::initializer_list<int> cellWidths) {
    return boxRow(cp437::kTopLeft, cellWidths, cp437::kTopTee, cp437::kTopRight, cp437::kHorizontal);
}

std::string boxMiddle(std::initializer_list<int> cellWidths) {
    return boxRow(cp437::kVertical, cellWidths, cp437::kVertical, cp437::kVertical, ' ');
}

std::string boxBottom(std::initializer_list<int> cellWidths) {
    return boxRow(cp437::kBottomLeft, cellWidths, cp437::kBottomTee, cp437::kBottomRight, cp437::kHorizontal);
}

}  // namespace pennywardston
