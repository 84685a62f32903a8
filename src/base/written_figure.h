// A figure as a file writes it, brought down to the plain digits a field is typed with or a
// decimal is read from: "$1,050.00" gives "1050.00", " -0.05 " gives "-0.05", "7.250%" (a
// percentage) gives "7.250".
//
// Blanks around the figure, a "$" on money, an accountant's parentheses around a negative amount
// ("($1,850.00)" gives "-1850.00"), a "%" after a percentage and thousands separators are taken;
// thousands separators only in groups of three ("12,345.67"), so that a decimal comma
// ("1050,00") is never read as a hundred times the amount. Anything else (a letter, a second
// point, "1e3", a sign inside parentheses, a "%" on money) is no figure. Pure, no I/O.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pennywardston {

enum class FigureUnit { Money, Percent };

// "-" when negative, the whole digits, and "." with the decimals when a point is written; none
// for text that is no figure of `unit`.
std::optional<std::string> figureDigits(std::string_view written, FigureUnit unit);

// `text` without the blanks and tabs around it, as a cell of a file is read.
std::string_view withoutBlanksAround(std::string_view text);

}  // namespace pennywardston
