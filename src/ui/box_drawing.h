// Box drawing in code page 437: the line characters the screens use and the rows of a box
// made of cells side by side. Pure functions; the caller prints the row where it belongs.
#pragma once

#include <initializer_list>
#include <string>

namespace pennywardston {

namespace cp437 {
constexpr char kVertical = static_cast<char>(179);     // │
constexpr char kTopRight = static_cast<char>(191);     // ┐
constexpr char kBottomLeft = static_cast<char>(192);   // └
constexpr char kBottomTee = static_cast<char>(193);    // ┴
constexpr char kTopTee = static_cast<char>(194);       // ┬
constexpr char kHorizontal = static_cast<char>(196);   // ─
constexpr char kBottomRight = static_cast<char>(217);  // ┘
constexpr char kTopLeft = static_cast<char>(218);      // ┌
}  // namespace cp437

// The top, middle and bottom rows of a box whose inside is split into cells of the given widths.
std::string boxTop(std::initializer_list<int> cellWidths);
std::string boxMiddle(std::initializer_list<int> cellWidths);
std::string boxBottom(std::initializer_list<int> cellWidths);

}  // namespace pennywardston
