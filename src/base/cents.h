// Cents: an amount as a whole number of cents, read from the digits a figure is shown with
// ("119144.91", "-0.05": plainFigure under a mask of two decimals) and written back in that
// form. For columns that must add up as they are shown: a sum or difference of shown figures is
// exact whatever their size (a double's range included), with no float arithmetic and no
// rounding of its own; the only rounding is the one PictureFormat did when the figure was shown.
// Pure, no I/O.
#pragma once

#include <string>
#include <string_view>

namespace pennywardston {

class Cents {
public:
    Cents() = default;

    // `shown` is an optional "-", one or more digits, "." and two digits; anything else is a
    // mistake of the caller's and throws std::invalid_argument. "-0.00" is zero.
    static Cents fromShown(std::string_view shown);

    // "-1234.56", "0.05", "0.00": no blanks, no "+", no zeros before the first digit of the
    // dollars but the one of an amount below a dollar.
    std::string shown() const;

    Cents operator-() const;
    friend Cents operator+(const Cents& a, const Cents& b);
    friend Cents operator-(const Cents& a, const Cents& b) { return a + -b; }
    bool operator==(const Cents&) const = default;

private:
    bool negative_ = false;  // never for zero
    std::string digits_;     // the magnitude in cents, most significant digit first, no leading
                             // zeros; empty for zero
};

}  // namespace pennywardston
