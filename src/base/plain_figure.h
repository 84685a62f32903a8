// A figure as a mask rounds it, for text that has no columns (a CSV field, a line on standard
// output): the digits PictureFormat shows under the mask, without the blanks that pad them to
// the mask's width and without the "%" that marks a figure wider than its field.
//
// Where a figure is far too wide for its mask (PictureFormat then falls back to a short
// scientific form), it is shown in full with the mask's decimals instead. Meant for masks of
// digit positions and a point ("########.##", "###.###", "###"); pure, no I/O. Non-finite values
// keep PictureFormat's "%NAN", "%INF" and "%-INF".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pennywardston {

std::string plainFigure(std::string_view mask, std::int16_t value);
std::string plainFigure(std::string_view mask, float value);
std::string plainFigure(std::string_view mask, double value);

// `text` without the blanks before and after it.
std::string trimmedBlanks(std::string_view text);

// Whole digits ("1234567") with a comma before every third counted from the last ("1,234,567").
std::string groupedThousands(std::string_view digits);

}  // namespace pennywardston
