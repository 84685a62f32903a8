// IntegerField: a whole number typed digit by digit (payment year, payment day, loan length),
// redrawn under its mask after every key. Backspace drops the last digit; the digit rule says
// when a digit is shifted in; the point and everything else are ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "console/console.h"
#include "ui/edit_outcome.h"

namespace pennywardston {

struct IntegerFieldUse {
    enum class DigitRule {
        // While the value is 0 only the digits 1 and 2; then while the value is below 1000.
        Year,
        // While the value is below 10 (two digits).
        BelowTen,
    };

    int row = 1;
    int column = 1;
    std::string mask;   // e.g. "####"
    int blankWidth = 0; // columns blanked at the position before each key (0: none)
    DigitRule rule = DigitRule::BelowTen;
};

class IntegerField {
public:
    using Acceptance = std::function<bool(std::int16_t value)>;
    using AcceptedLook = std::function<void(Console& console, std::int16_t value)>;

    explicit IntegerField(IntegerFieldUse use);

    EditOutcome run(Console& console, const Acceptance& accept, const AcceptedLook& look = {});
    std::int16_t value() const { return value_; }

private:
    IntegerFieldUse use_;
    std::int16_t value_ = 0;
};

}  // namespace pennywardston
