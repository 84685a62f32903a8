#include "ui/day_field.h"

#include <cstdint>

#include "base/picture_format.h"
#include "ui/integer_field.h"

namespace pennywardston {

namespace {
// The default day in the prompt: one column below 10, two from 10 on.
constexpr const char* kOneDigitDayMask = "#";
constexpr const char* kTwoDigitDayMask = "##";
constexpr const char* kTypedDayMask = "##";
}  // namespace

EditOutcome runDayField(Console& console, int row, int promptColumn, int fieldColumn, int monthLength,
                        int defaultDay, int& day) {
    console.moveTo(row, promptColumn);
    console.print("DAY (<RET> IF ");
    console.print(PictureFormat::format(defaultDay < 10 ? kOneDigitDayMask : kTwoDigitDayMask,
                                        static_cast<std::int16_t>(defaultDay)));
    console.print(")");

    IntegerField field(IntegerFieldUse{row, fieldColumn, kTypedDayMask, 0, IntegerFieldUse::DigitRule::BelowTen});
    // 0 is what an untouched field holds: it stands for the default day.
    auto accept = [monthLength](std::int16_t value) { return value == 0 || (value >= 1 && value <= monthLength); };
    EditOutcome outcome = field.run(console, accept);
    if (outcome == EditOutcome::Aborted) return outcome;

    day = field.value() == 0 ? defaultDay : field.value();
    console.moveTo(row, fieldColumn);
    console.print(PictureFormat::plainInteger(static_cast<std::int16_t>(day)));
    return outcome;
}

}  // namespace pennywardston
