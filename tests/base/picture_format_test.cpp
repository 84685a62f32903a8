/*
 * Checks PictureFormat's text character by character, with its blanks, signs and percent marks.
 * Tables of mask, value and expected text go through expectAll, which formats each value and
 * compares the strings. The value is a variant because 16-bit integers, singles and doubles may
 * give different text for what looks like the same number. The later tests take up rounding,
 * leading zeros, values too wide for their mask, non-finite values and extremes in turn;
 * plainInteger, which has no mask, has a table of its own.
 */
#include "base/picture_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>

namespace pennywardston {
namespace {

using Value = std::variant<std::int16_t, float, double>;

struct Case {
    const char* mask;
    Value value;
    const char* expected;
};

// A literal such as 7 is an int, which is none of the variant's types; the cast settles which
// alternative is meant.
std::int16_t i16(int v) { return static_cast<std::int16_t>(v); }

// Puts the type before the number, since 123456.785 ends in .79 as a double and in .78 as a
// single. std::to_string shows six decimals, so very small values read as zero in the message.
std::string describe(const Value& value) {
    return std::visit(
        [](auto v) {
            using T = decltype(v);
            const char* kind = std::is_same_v<T, std::int16_t> ? "integer "
                               : std::is_same_v<T, float>      ? "single "
                                                               : "double ";
            return kind + std::to_string(v);
        },
        value);
}

std::string formatted(const Case& c) {
    // The generic lambda receives the value in its own type, so no conversion to double takes
    // place before the format call.
    return std::visit([&](auto v) { return PictureFormat::format(c.mask, v); }, c.value);
}

void expectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(formatted(c), c.expected) << "mask \"" << c.mask << "\", " << describe(c.value);
    }
}

TEST(PictureFormat, EveryMaskOfTheProgram) {
    // A single "$" stays at the left edge, so 56.78 under "$####.##" has blanks after it. With
    // "$$" the dollar moves up to the first digit, and the second "$" also serves as a digit
    // position: "$$###" holds 1500 as "$1500". A comma with no digit before it turns into a blank.
    expectAll({
        {"#", i16(7), "7"},
        {"#", i16(10), "%10"},
        {"##", i16(5), " 5"},
        {"##", i16(31), "31"},
        {"##", 5.0f, " 5"},
        {" ##", i16(5), "  5"},
        {" ##", i16(25), " 25"},
        {"###", i16(5), "  5"},
        {"###", i16(123), "123"},
        {"####", i16(1990), "1990"},
        {"#####", i16(1990), " 1990"},
        {"######", i16(30), "    30"},
        {"######", 7.5f, "     8"},
        {"#.##", 0.5f, "0.50"},
        {"#.##", 9.996f, "%10.00"},
        {"#.###", 0.875f, "0.875"},
        {"##.###", 7.25f, " 7.250"},
        {"##.###", 0.5f, " 0.500"},
        {"###.###", 10.5f, " 10.500"},
        {"####.##", 150.0f, " 150.00"},
        {"####.##", -25.5f, " -25.50"},
        {"#####.#", 45.26, "   45.3"},
        {"#####.#", 45.26f, "   45.3"},
        {"#####.##", 812.349, "  812.35"},
        {"#####.##", 812.349f, "  812.35"},
        {"#####.##", -0.001, "   -0.00"},
        {"#####.##", -0.001f, "   -0.00"},
        {"######.##", 85000.456, " 85000.46"},
        {"######.##", 85000.456f, " 85000.45"},  // the single is 85000.453125
        {"######.###", 7.5f, "     7.500"},
        {"#######.#", 12.25, "     12.3"},
        {"#######.#", 12.25f, "     12.3"},
        {"#######.##", 123456.785, " 123456.79"},
        {"#######.##", 123456.785f, " 123456.78"},  // the single is 123456.78125
        {"########.##", 85000.0, "   85000.00"},
        {"########.##", 85000.0f, "   85000.00"},
        {"##########.##", 150000.0f, "    150000.00"},
        {"+####.##", 12.5f, "  +12.50"},
        {"+####.##", -3.456f, "   -3.46"},
        {"+####.##", 0.0f, "   +0.00"},
        {"$#.##", 5.5f, "$5.50"},
        {"$##.##", 25.0f, "$25.00"},
        {"$###.##", 150.75f, "$150.75"},
        {"$####.##", 1234.5, "$1234.50"},
        {"$####.##", 56.78, "$  56.78"},
        {"$####.##", 56.78f, "$  56.78"},
        {"$#####.##", 85000.4, "$85000.40"},
        {"$######.##", 150000.0, "$150000.00"},
        {"$####", 9500.0, "$9500"},
        {"$####", 9999.5, "$%10000"},
        {"$#####", 85000.0, "$85000"},
        {"$######", 150000.0, "$150000"},
        {"$$###", 150.0f, " $150"},
        {"$$###", 1500.0f, "$1500"},
        {"$$###.##", 150.0f, " $150.00"},
        {"$$##,###", 1500.0f, "  $1,500"},
        {"$$##,###.##", 1500.5f, "  $1,500.50"},
        {"$$##,###.##", 0.0f, "      $0.00"},
        {"$$###,###", 150000.0, " $150,000"},
        {"$$###,###", 999999.0, " $999,999"},
        {"$$###,###", 150000.0f, " $150,000"},
        {"$$###,###.##", 1234.5, "   $1,234.50"},
        {"$$###,###.##", 0.5, "       $0.50"},
        {"$$###,###.##", -5.0, "      -$5.00"},
        {"$$###,###.##", -5.0f, "      -$5.00"},
        {"$$#######.##", 85000.5, "   $85000.50"},
    });
}

TEST(PictureFormat, RoundsHalfAwayFromZeroOnTheDigitsOfTheValue) {
    // The tie is judged on the value's digits, not on its binary form. The double 2.675 lies just
    // under the tie, but at 16 digits it reads 2.675000000000000 and goes up to 2.68; the single
    // keeps digits that show it below, and gives 2.67.
    expectAll({
        {"#######.#", 12.25, "     12.3"},
        {"#######.#", -12.25, "    -12.3"},
        {"#####.##", 0.125, "    0.13"},
        {"#####.##", -0.125, "   -0.13"},
        // single 0.005 is 0.00499999988..., its digits are exact
        {"#.##", 0.005f, "0.00"},
        {"#.##", 0.005, "0.01"},
        // double 2.675 is 2.67499999999999982..., which is 2.675000000000000 at 16 digits
        {"####.##", 2.675, "   2.68"},
        {"####.##", 2.675f, "   2.67"},
        {"#.##", 0.996f, "1.00"},
        // a double shows 16 significant digits; integer positions past them print as 0
        {"##################", 123456789012345678.0, "123456789012345700"},
        // exactly ...2.5 needs 17 digits: the 17th digit 5 rounds the 16th up
        {"################.#", 1000000000000002.5, "1000000000000003.0"},
    });
}

TEST(PictureFormat, LeadingZeroSignsAndZero) {
    // Negative zero prints without a minus, but -0.001 keeps its sign even though its digits round
    // to 0.00. For 999 under "$$###,###" the unused comma adds to the blanks on the left.
    expectAll({
        {"##.###", 0.25f, " 0.250"},
        {"#.##", 0.25f, "0.25"},
        {"#.##", 0.004f, "0.00"},
        {"#.##", -0.5f, "-.50"},  // the sign takes the only position, so no "0"
        {"#####.##", 0.0, "    0.00"},
        {"#####.##", -0.0, "    0.00"},
        {"+####.##", -0.0f, "   +0.00"},
        {"+####.##", -0.001f, "   -0.00"},
        {"$$###,###", 999.0, "     $999"},
        {"$$###,###", 1000.0, "   $1,000"},
        {"$$###,###", 999999.0, " $999,999"},
        {"$$###", 1500.0f, "$1500"},
        {"######", i16(-32768), "-32768"},
        {"######", i16(32767), " 32767"},
        {"###", i16(0), "  0"},
    });
}

TEST(PictureFormat, ValueTooWideByUpToFourPositionsFollowsAPercent) {
    // Width is counted after rounding: 9.996 becomes 10.00, which is one position too many for
    // "#.##". The percent mark comes after a fixed dollar, as in "$%10000", but before a moving
    // one, as in "%$1,000,000".
    expectAll({
        {"#", i16(10), "%10"},
        {"#####", 100000.0f, "%100000"},
        {"$$###,###", 1000000.0, "%$1,000,000"},
        {"$$###,###", 1000000.0f, "%$1,000,000"},
        {"$####", 9999.5, "$%10000"},
        {"$#####", 99999.5, "$%100000"},
        {"#.##", 9.996f, "%10.00"},
        {"#", i16(-1000), "%-1000"},
        {"+####.##", -12345.5f, "%-12345.50"},
    });
}

TEST(PictureFormat, ValueTooWideByFiveOrMoreIsWrittenWithAnExponent) {
    // 123456 needs six positions where "#.##" has one, five too many, so it becomes 0.12 times ten
    // to the 6th. 12345 under "#" is only four over and is still written out. Doubles show D
    // before the exponent; singles and integers show E.
    expectAll({
        {"#.##", 123456.0f, "%0.12E+06"},
        {"#.##", 123456.0, "%0.12D+06"},
        {"#.##", i16(-32768), "%-.33E+05"},
        {"##.##", 9999999.0, "% 1.00D+07"},  // the mantissa rounds up into one more digit
        {"$$###", 123456789.0f, "% $123E+06"},  // one position kept for the sign
        {"#####.##", -1.0e12, "%-1000.00D+09"},
        {"#.##", 1.0e300, "%0.10D+301"},
        {"#", i16(123), "%123"},
        {"#", i16(12345), "%12345"},
        // a sign and one digit do not fit one position: a second "%"
        {"#", i16(-32768), "%%-3E+04"},
    });
}

TEST(PictureFormat, NonFiniteValuesAreMarkedAndNeverCrash) {
    const float infinity = std::numeric_limits<float>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Infinity keeps its minus sign. The fixed dollar stays in front of the mark, while the moving
    // dollar is left out.
    expectAll({
        {"#.##", infinity, "%INF"},
        {"#.##", -infinity, "%-INF"},
        {"$####", static_cast<double>(infinity), "$%INF"},
        {"$$###,###.##", -static_cast<double>(infinity), "%-INF"},
        {"######.##", nan, "%NAN"},
        {"######.##", std::numeric_limits<float>::quiet_NaN(), "%NAN"},
    });
}

TEST(PictureFormat, ExtremeFiniteValuesFormatInFull) {
    // The largest double, about 1.8 times ten to the 308th, shows as 0.18D+309, so the exponent
    // must have room for three digits. The smallest values round to zero; in the negative one the
    // sign takes the single position before the point, which leaves no room for a 0.
    expectAll({
        {"#.##", std::numeric_limits<double>::max(), "%0.18D+309"},
        {"#.##", std::numeric_limits<float>::max(), "%0.34E+39"},
        {"#.##", std::numeric_limits<double>::denorm_min(), "0.00"},
        {"#.##", -std::numeric_limits<float>::denorm_min(), "-.00"},
    });
}

TEST(PictureFormat, PlainIntegerHasASignPositionAndOneTrailingBlank) {
    // Holds an int so that the table can use bare literals; the call below narrows them, and all
    // five fit 16 bits.
    struct PlainCase {
        int value;
        const char* expected;
    };
    // A positive number or zero has a blank where the minus would stand, so 5 and -5 take the same
    // width. The two ends of the 16-bit range are included because -32768 has no positive
    // counterpart in that type.
    for (PlainCase c : {PlainCase{1990, " 1990 "}, {-5, "-5 "}, {0, " 0 "},
                        {32767, " 32767 "}, {-32768, "-32768 "}}) {
        EXPECT_EQ(PictureFormat::plainInteger(static_cast<std::int16_t>(c.value)), c.expected)
            << c.value;
    }
}

}  // namespace
}  // namespace pennywardston
