/*
 * Runs the keyboard loop of an amount field: draw, read a key, then leave, accept or pass the key
 * to entry_. The arithmetic is all in AmountEntry; the code here chooses the mask, blanks the area
 * and prints. The builders at the top fill in the settings the loop reads, and amountLook() makes
 * a callback for run() to call on acceptance.
 */
#include "ui/amount_field.h"

#include <utility>

#include "base/colours.h"
#include "base/picture_format.h"
#include "ui/field_key.h"

namespace pennywardston {


AmountFieldUse moneyField(int row, int typingColumn, std::string wholeMask, std::string decimalMask, double cap,
                          int blankWidth, AmountFieldUse::Width width) {
    return AmountFieldUse{.width = width,
                          .row = row,
                          .typingColumn = typingColumn,
                          .wholeMask = std::move(wholeMask),
                          .decimalMask = std::move(decimalMask),
                          .decimals = 2,
                          .cap = cap,
                          .point = AmountFieldUse::Point::Always,
                          .blankWidth = blankWidth};
}

AmountFieldUse rateField(int row, int typingColumn, std::string wholeMask, std::string decimalMask, double cap,
                         AmountFieldUse::Point point, int blankWidth) {
    // No width is passed on, so a rate is kept in single precision.
    AmountFieldUse use = moneyField(row, typingColumn, std::move(wholeMask), std::move(decimalMask), cap, blankWidth);
    use.decimals = 3;
    use.point = point;
    return use;
}

AmountField::AmountField(AmountFieldUse use) : use_(std::move(use)) {}

// An empty `accept` takes any value, including the 0 of a field where nothing was typed. After an
// abort, value() still gives what had been typed, so the caller must go by the outcome.
EditOutcome AmountField::run(Console& console, const Acceptance& accept, const AcceptedLook& look) {
    // Every run starts afresh: a screen that asks again never sees the previous value.
    entry_ = AmountEntry(use_);
    for (;;) {
        draw(console);
        int code = readFieldKey(console);
        if (code == pc_key::kEscape) return EditOutcome::Aborted;
        if (code == pc_key::kEnter) {
            // A refused value stays in the entry, and the user goes on editing it.
            if (accept && !accept(entry_.value())) continue;
            if (look) {
                console.moveTo(use_.row, use_.typingColumn);
                console.printBlanks(blankWidth());
                look(console, entry_.value());
            }
            return EditOutcome::Accepted;
        }
        // The result is ignored: a key the field does not take leaves the value alone, and the
        // redraw shows the same figure.
        entry_.key(code);
    }
}

// "$$###,###.##" gives 12 columns when no width is set.
int AmountField::blankWidth() const {
    return use_.blankWidth > 0 ? use_.blankWidth : static_cast<int>(use_.decimalMask.size());
}

void AmountField::draw(Console& console) const {
    console.moveTo(use_.row, use_.typingColumn);
    // Blanking comes first because the masks differ in length: when Backspace takes the point
    // away, "$$###,###" covers 9 columns and would leave the last 3 of "$$###,###.##" standing.
    console.printBlanks(blankWidth());
    console.moveTo(use_.row, use_.typingColumn);
    const std::string& mask = entry_.wholePart() ? use_.wholeMask : use_.decimalMask;
    if (use_.width == AmountFieldUse::Width::Single) {
        console.print(PictureFormat::format(mask, static_cast<float>(entry_.value())));
    } else {
        console.print(PictureFormat::format(mask, entry_.value()));
    }
}

AmountField::AcceptedLook amountLook(int row, int column, std::string mask, std::string suffix,
                                     AmountFieldUse::Width width) {
    // The mask and suffix are moved into the callback, which can therefore outlive this call.
    return [row, column, mask = std::move(mask), suffix = std::move(suffix), width](Console& console,
                                                                                     double value) {
        console.setColour(colour::kGrey);
        console.moveTo(row, column);
        if (width == AmountFieldUse::Width::Single) {
            console.print(PictureFormat::format(mask, static_cast<float>(value)));
        } else {
            console.print(PictureFormat::format(mask, value));
        }
        console.print(suffix);
    };
}

}  // namespace pennywardston
