#include "base/picture_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pennywardston {
namespace {

// A value as decimal digits: 0.d1d2d3... x 10^pointPosition. `digits` holds no leading or
// trailing zeros and is empty for zero; pointPosition is then 0. For a value below 1 the
// point position is 0 or negative (0.004 is "4" at -2).
struct Decimal {
    bool negative = false;
    std::string digits;
    int pointPosition = 0;

    // The digit at `index` counted from the first significant one; zeros on either side.
    char at(int index) const {
        if (index < 0 || index >= static_cast<int>(digits.size())) return '0';
        return digits[static_cast<std::size_t>(index)];
    }
};

// One numeric field of a mask, with the literals around it.
struct Field {
    std::string prefix;
    std::string suffix;
    int before = 0;     // positions before the point: "#" and "," one each, "$$" two, "+" one
    int decimals = 0;
    bool point = false;
    bool dollar = false;
    bool comma = false;
    bool sign = false;
};

constexpr int kSignificantDigitsOfDouble = 16;

bool startsField(std::string_view mask, std::size_t at) {
    if (at >= mask.size()) return false;
    if (mask[at] == '#') return true;
    if (mask.substr(at, 2) == "$$") return true;
    return mask[at] == '.' && at + 1 < mask.size() && mask[at + 1] == '#';
}

Field parseMask(std::string_view mask) {
    Field field;
    std::size_t i = 0;
    while (i < mask.size() && !startsField(mask, i)) {
        if (mask[i] == '+' && startsField(mask, i + 1)) {
            field.sign = true;
            field.before = 1;
            ++i;
            break;
        }
        field.prefix += mask[i++];
    }
    if (mask.substr(i, 2) == "$$") {
        field.dollar = true;
        field.before += 2;
        i += 2;
    }
    for (; i < mask.size() && (mask[i] == '#' || mask[i] == ','); ++i) {
        if (mask[i] == ',') field.comma = true;
        ++field.before;
    }
    if (i + 1 < mask.size() && mask[i] == '.' && mask[i + 1] == '#') {
        field.point = true;
        for (++i; i < mask.size() && mask[i] == '#'; ++i) ++field.decimals;
    }
    field.suffix = std::string(mask.substr(i));
    return field;
}

void dropTrailingZeros(Decimal& value) {
    while (!value.digits.empty() && value.digits.back() == '0') value.digits.pop_back();
    if (value.digits.empty()) value.pointPosition = 0;
}

// Keeps the first `count` digits, adding one to the last kept digit when the first dropped
// digit is 5 or more (on the magnitude, so half away from zero). A carry out of the first digit
// moves the point one place right. A negative count leaves the digits as they are: they all lie
// beyond the place rounded to, and the first dropped digit is a leading zero.
void keepDigits(Decimal& value, int count) {
    if (count < 0 || count >= static_cast<int>(value.digits.size())) return;
    bool roundUp = value.digits[static_cast<std::size_t>(count)] >= '5';
    value.digits.resize(static_cast<std::size_t>(count));
    if (roundUp) {
        int i = count - 1;
        while (i >= 0 && value.digits[static_cast<std::size_t>(i)] == '9') {
            value.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++value.digits[static_cast<std::size_t>(i)];
        } else {
            value.digits.insert(value.digits.begin(), '1');
            ++value.pointPosition;
        }
    }
    dropTrailingZeros(value);
}

// The exact decimal expansion of a finite double. glibc prints doubles exactly when asked for
// enough digits; a double with k fraction bits has at most k + 16 significant digits (and never
// more than 767), and one without fraction bits at most 309.
Decimal exactDecimal(double value) {
    Decimal result;
    if (value == 0.0) return result;
    result.negative = value < 0.0;
    int binaryExponent = 0;
    std::frexp(value, &binaryExponent);
    int fractionBits = 53 - binaryExponent;
    int precision = fractionBits > 0 ? std::min(fractionBits + 17, 780) : 310;
    char text[832];
    std::snprintf(text, sizeof text, "%.*e", precision, std::fabs(value));
    // text is "d.ddd...e+XX"
    result.digits += text[0];
    const char* p = text + 2;
    while (*p != 'e') result.digits += *p++;
    result.pointPosition = std::atoi(p + 1) + 1;
    dropTrailingZeros(result);
    return result;
}

// A double's digits are its exact expansion rounded to 16 significant digits, a 17th digit of
// 5 or more rounding up; so 2.675 (2.67499999999999982...) counts as 2.675.
Decimal doubleDecimal(double value) {
    Decimal result = exactDecimal(value);
    keepDigits(result, kSignificantDigitsOfDouble);
    return result;
}

Decimal integerDecimal(std::int16_t value) {
    Decimal result;
    int wide = value;
    result.negative = wide < 0;
    result.digits = std::to_string(std::abs(wide));
    result.pointPosition = static_cast<int>(result.digits.size());
    dropTrailingZeros(result);
    return result;
}

bool signDue(const Field& field, const Decimal& value) { return value.negative || field.sign; }

int integerCharacters(const Decimal& value, bool commas) {
    int digits = value.pointPosition;
    if (digits <= 0) return 0;
    return digits + (commas ? (digits - 1) / 3 : 0);
}

// Writes the field from its leading blanks to its last decimal. With no integer digits, one
// leading blank (when there is one) becomes the "0" before the point.
std::string layout(const Field& field, const Decimal& value, int leadingBlanks, bool commas) {
    std::string out;
    int integerDigits = value.pointPosition;
    bool leadingZero = integerDigits <= 0 && leadingBlanks > 0;
    out.append(static_cast<std::size_t>(leadingBlanks - (leadingZero ? 1 : 0)), ' ');
    if (value.negative) {
        out += '-';
    } else if (field.sign) {
        out += '+';
    }
    if (field.dollar) out += '$';
    for (int i = 0; i < integerDigits; ++i) {
        out += value.at(i);
        int remaining = integerDigits - 1 - i;
        if (commas && remaining > 0 && remaining % 3 == 0) out += ',';
    }
    if (leadingZero) out += '0';
    if (field.point) {
        out += '.';
        for (int j = 0; j < field.decimals; ++j) out += value.at(integerDigits + j);
    }
    return out;
}

// The form for a value too wide by five or more positions: a mantissa filling the field's
// positions (one before the point kept for the sign, no commas) and an exponent.
std::string scientific(const Field& field, Decimal value, char exponentLetter) {
    int dollar = field.dollar ? 1 : 0;
    int mantissaIntegers = std::max(0, field.before - 1 - dollar);
    int mantissaDigits = mantissaIntegers + field.decimals;
    if (mantissaDigits == 0) {
        mantissaIntegers = 1;
        mantissaDigits = 1;
    }
    keepDigits(value, mantissaDigits);
    int exponent = value.pointPosition - mantissaIntegers;
    value.pointPosition = mantissaIntegers;

    int needed = mantissaIntegers + dollar + (signDue(field, value) ? 1 : 0);
    bool fits = needed <= field.before;
    std::string out = field.prefix + (fits ? "%" : "%%");
    out += layout(field, value, fits ? field.before - needed : 0, false);
    out += exponentLetter;
    out += exponent < 0 ? '-' : '+';
    std::string exponentDigits = std::to_string(std::abs(exponent));
    if (exponentDigits.size() < 2) exponentDigits.insert(exponentDigits.begin(), '0');
    out += exponentDigits;
    out += field.suffix;
    return out;
}

std::string formatDecimal(std::string_view mask, Decimal value, char exponentLetter) {
    Field field = parseMask(mask);
    keepDigits(value, value.pointPosition + field.decimals);

    int extra = (field.dollar ? 1 : 0) + (signDue(field, value) ? 1 : 0);
    int needed = integerCharacters(value, field.comma) + extra;
    int excess = needed - field.before;
    if (excess <= 0) return field.prefix + layout(field, value, -excess, field.comma) + field.suffix;
    if (excess <= 4) return field.prefix + "%" + layout(field, value, 0, field.comma) + field.suffix;
    return scientific(field, value, exponentLetter);
}

std::string formatNonFinite(std::string_view mask, double value) {
    Field field = parseMask(mask);
    const char* word = std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
    return field.prefix + "%" + word + field.suffix;
}

}  // namespace

std::string PictureFormat::format(std::string_view mask, std::int16_t value) {
    return formatDecimal(mask, integerDecimal(value), 'E');
}

std::string PictureFormat::format(std::string_view mask, float value) {
    double widened = value;
    if (!std::isfinite(widened)) return formatNonFinite(mask, widened);
    return formatDecimal(mask, exactDecimal(widened), 'E');
}

std::string PictureFormat::format(std::string_view mask, double value) {
    if (!std::isfinite(value)) return formatNonFinite(mask, value);
    return formatDecimal(mask, doubleDecimal(value), 'D');
}

std::string PictureFormat::plainInteger(std::int16_t value) {
    int wide = value;
    return (wide < 0 ? "-" : " ") + std::to_string(std::abs(wide)) + " ";
}

}  // namespace pennywardston
