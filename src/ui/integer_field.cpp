/*
 * Collects a whole number by arithmetic on the value itself, with no text buffer: a digit
 * multiplies by ten and adds, Backspace divides by ten. Each pass redraws the value before reading
 * a key. The value stays readable after run returns, even after Esc.
 */
#include "ui/integer_field.h"

#include <utility>

#include "base/picture_format.h"
#include "ui/field_key.h"

namespace pennywardston {

IntegerField::IntegerField(IntegerFieldUse use) : use_(std::move(use)) {}

EditOutcome IntegerField::run(Console& console, const Acceptance& accept, const AcceptedLook& look) {
    value_ = 0;
    for (;;) {
        if (use_.blankWidth > 0) {
            console.moveTo(use_.row, use_.column);
            console.printBlanks(use_.blankWidth);
        }
        console.moveTo(use_.row, use_.column);
        console.print(PictureFormat::format(use_.mask, value_));

        int code = readFieldKey(console);
        if (code == pc_key::kEscape) return EditOutcome::Aborted;
        if (code == pc_key::kEnter) {
            // A refused Enter keeps the value, so the user can correct it with Backspace.
            if (accept && !accept(value_)) continue;
            if (look) look(console, value_);
            return EditOutcome::Accepted;
        }
        if (code == pc_key::kBackspace) {
            value_ = static_cast<std::int16_t>(value_ / 10);
        } else if (isDigitCode(code)) {
            const int digit = code - '0';
            bool room = false;
            switch (use_.rule) {
                case IntegerFieldUse::DigitRule::Year:
                    // Typing 1, 9, 9, 8 passes through 1, 19 and 199 to 1998, where further digits
                    // are ignored. The largest possible value is 2999.
                    room = value_ == 0 ? (digit == 1 || digit == 2) : value_ < 1000;
                    break;
                case IntegerFieldUse::DigitRule::BelowTen:
                    // A leading 0 leaves the value at 0 and uses up no room: 0, 1, 5 gives 15.
                    room = value_ < 10;
                    break;
            }
            // Both rules stop at four digits, so the value stays within 16 bits.
            if (room) value_ = static_cast<std::int16_t>(value_ * 10 + digit);
        }
    }
}

}  // namespace pennywardston
