// DecimalFigure: a figure exact to a millionth, read from its digits ("-1234.5", "723.405", as
// base/written_figure.h gives them), for holding the figures of two sources side by side
// without any rounding of their own: a lender's figure and the one the program shows for it
// differ by exactly what their digits say.
//
// Up to twelve whole digits and six decimals; anything wider is no DecimalFigure, so that no
// arithmetic here can overflow. Pure, no I/O.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pennywardston {

class DecimalFigure {
public:
    // None for text that is not "-", digits, "." and decimals (at least one digit), or too wide.
    static std::optional<DecimalFigure> read(std::string_view digits);

    DecimalFigure operator-(const DecimalFigure& other) const { return DecimalFigure(millionths_ - other.millionths_); }
    bool operator==(const DecimalFigure&) const = default;

    // Further from zero than half a cent (0.005).
    bool beyondHalfACent() const;
    bool positive() const { return millionths_ > 0; }

    // "-0.01", "723.405", "0.00": the sign when negative, at least two decimals, and as many
    // more as the figure has.
    std::string shown() const;

private:
    explicit DecimalFigure(std::int64_t millionths) : millionths_(millionths) {}
    std::int64_t millionths_ = 0;
};

}  // namespace pennywardston
