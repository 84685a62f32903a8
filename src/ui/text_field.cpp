/*
 * Holds the rules for which characters a short text field takes, and applies them both to live
 * keys and to a ready-made string. Both paths use the same upper-casing and the same set test, so
 * they agree on what is accepted. The live field ignores a key it cannot take, while readTypedText
 * stops with a fault.
 */
#include "ui/text_field.h"

#include <utility>

#include "ui/field_key.h"

namespace pennywardston {

namespace {

bool inSet(TextFieldUse::Characters characters, int code) {
    switch (characters) {
        case TextFieldUse::Characters::LettersAndDigits:
            return isDigitCode(code) || (code >= 'A' && code <= 'Z');
        case TextFieldUse::Characters::DateCharacters:
            return code == '/' || isDigitCode(code);
    }
    return false;
}

}  // namespace

TypedText readTypedText(std::string_view typed, const TextFieldUse& use) {
    TypedText result;
    for (char c : typed) {
        // Length is tested before the set, so a ninth character in a field of eight is TooLong
        // whatever it is.
        if (static_cast<int>(result.text.size()) >= use.maxLength) return {{}, TypedTextFault::TooLong};
        const int code = fieldCode(c);
        if (!inSet(use.characters, code)) return {{}, TypedTextFault::NotInSet};
        result.text.push_back(static_cast<char>(code));
    }
    return result;
}

TextField::TextField(TextFieldUse use) : use_(std::move(use)) {}

EditOutcome TextField::run(Console& console, const EnterHandler& onEnter) {
    text_.clear();
    for (;;) {
        const int length = static_cast<int>(text_.size());
        const bool full = length >= use_.maxLength;
        console.moveTo(use_.row, use_.startColumn + length);
        if (!full) console.print("_");

        int code = readFieldKey(console);
        if (code == pc_key::kEscape) return EditOutcome::Aborted;
        if (code == pc_key::kEnter) {
            // Without a handler Enter accepts the text, even an empty one.
            EnterVerdict verdict = onEnter ? onEnter(console, text_) : EnterVerdict::Accept;
            if (verdict == EnterVerdict::Accept) return EditOutcome::Accepted;
            // Only the stored text is emptied; old characters stay on screen unless the handler
            // has blanked them.
            if (verdict == EnterVerdict::ClearAndRestart) text_.clear();
        } else if (code == pc_key::kBackspace) {
            if (!text_.empty()) {
                // A full field has no underscore to wipe. With "AB" in a field of three at column
                // 10, the underscore at 12 is blanked and the next pass draws a new one over the B
                // at 11.
                if (!full) {
                    console.moveTo(use_.row, use_.startColumn + length);
                    console.print(" ");
                }
                text_.pop_back();
            }
        } else if (!full && inSet(use_.characters, code)) {
            console.moveTo(use_.row, use_.startColumn + length);
            console.print(std::string(1, static_cast<char>(code)));
            text_.push_back(static_cast<char>(code));
        }
    }
}

}  // namespace pennywardston
