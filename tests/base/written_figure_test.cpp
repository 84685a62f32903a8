/*
 * Checks figureDigits, which strips an amount or a percentage of its signs of writing and hands
 * back plain digits as text, or nothing when the text is no figure of the unit asked for. Both
 * tests run a table of the same Case type, and the second expects an empty optional throughout.
 */
#include "base/written_figure.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pennywardston {
namespace {

struct Case {
    std::string written;
    FigureUnit unit;
    std::optional<std::string> digits;
};

constexpr FigureUnit kMoney = FigureUnit::Money;
constexpr FigureUnit kPercent = FigureUnit::Percent;

TEST(WrittenFigure, GivesThePlainDigitsOfAFigureAsPeopleWriteIt) {
    // The digits are passed on as written: "5." keeps its point, ".99" gains no zero and "723.4"
    // no second decimal. Parentheses become a minus sign, and a minus may stand on either side of
    // the dollar.
    const std::vector<Case> cases = {
        {"1050.00", kMoney, "1050.00"},   {"$1,050.00", kMoney, "1050.00"},  {" 723.4 ", kMoney, "723.4"},
        {"12,345,678.9", kMoney, "12345678.9"}, {"-0.05", kMoney, "-0.05"}, {"$-5.00", kMoney, "-5.00"},
        {"-$5.00", kMoney, "-5.00"},      {".99", kMoney, ".99"},           {"1050", kMoney, "1050"},
        {"5.", kMoney, "5."},             {"7.250", kPercent, "7.250"},     {"7.250%", kPercent, "7.250"},
        {" 4.5 % ", kPercent, "4.5"},     {"\t1,000\t", kMoney, "1000"},    {"0", kMoney, "0"},
        // An accountant's negative amount.
        {"(12.00)", kMoney, "-12.00"},    {" ($1,850.00) ", kMoney, "-1850.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(figureDigits(c.written, c.unit), c.digits) << c.written;
}

TEST(WrittenFigure, TextThatIsNoFigureOfItsUnitIsNone) {
    // The empty braces stand for no result. "1,05" is refused because a comma must be followed by
    // exactly three digits, and "(-12.00)" because it would be negative twice. The unit decides
    // too: a percent sign is no part of money, nor a dollar or parentheses of a percentage.
    const std::vector<Case> cases = {
        // A decimal comma, or separators out of their groups of three, could read as another amount.
        {"1050,00", kMoney, {}},  {"1,05", kMoney, {}},    {"10,50.00", kMoney, {}}, {",100", kMoney, {}},
        {"1,0000", kMoney, {}},   {"", kMoney, {}},         {"$", kMoney, {}},        {".", kMoney, {}},
        {"-", kMoney, {}},        {"12x", kMoney, {}},      {"1.2.3", kMoney, {}},    {"1e3", kMoney, {}},
        {"(-12.00)", kMoney, {}}, {"(12.00)", kPercent, {}}, {"(12.00", kMoney, {}}, {"()", kMoney, {}},
        {"($-5)", kMoney, {}},    {"7.5%", kMoney, {}},     {"$7.5", kPercent, {}},   {"--5", kMoney, {}},
        {"$$5", kMoney, {}},      {"1 050", kMoney, {}},    {"+5", kMoney, {}},       {"1.,5", kMoney, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(figureDigits(c.written, c.unit), c.digits) << c.written;
}

}  // namespace
}  // namespace pennywardston
