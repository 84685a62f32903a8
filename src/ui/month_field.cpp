/*
 * Asks for a month by its abbreviation and hands back its number from 1 to 12. The text field does
 * the typing, and the Enter handler here looks the text up in the caller's month names. The
 * caller's month is written only on acceptance.
 */
#include "ui/month_field.h"

#include "ui/text_field.h"

namespace pennywardston {

namespace {
constexpr int kAbbreviationLength = 3;
}  // namespace

EditOutcome runMonthField(Console& console, const std::string (&monthNames)[13], int row, int promptColumn,
                          int fieldColumn, int defaultMonth, int& month) {
    auto abbreviation = [&](int m) { return monthNames[m].substr(0, kAbbreviationLength); };

    console.moveTo(row, promptColumn);
    console.print("MONTH (<RET> IF " + abbreviation(defaultMonth) + ")   ");

    TextField field(TextFieldUse{row, fieldColumn, kAbbreviationLength, TextFieldUse::Characters::LettersAndDigits});
    return field.run(console, [&](Console& c, const std::string& text) {
        int chosen = 0;
        if (text.empty()) {
            chosen = defaultMonth;
        } else {
            // A name shorter than three letters never matches, so one or two typed letters
            // name no month.
            for (int m = 1; m <= 12 && chosen == 0; ++m) {
                // The match is exact and typed letters arrive in upper case, so a name can match
                // only if its first three letters are upper case.
                if (abbreviation(m) == text) chosen = m;
            }
        }
        if (chosen == 0) return TextField::EnterVerdict::Ignore;
        month = chosen;
        c.moveTo(row, fieldColumn);
        // After an Enter on empty text this puts the default month over the underscore.
        c.print(abbreviation(chosen));
        return TextField::EnterVerdict::Accept;
    });
}

}  // namespace pennywardston
