// TextField: up to 3 or 8 upper-case characters with an underscore (character 95) at the next
// typing position while the text is not full. Letters are upper-cased; only the field's
// character set is taken. The owner decides what Enter does (accept, reject, or reject and
// start over empty). Its specialised uses are DateField and MonthField.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "ui/edit_outcome.h"

namespace pennywardston {

struct TextFieldUse {
    enum class Characters {
        LettersAndDigits,  // codes 48-57 and 65-90
        DateCharacters,    // codes 47-57: digits and the slash
    };

    int row = 1;
    int startColumn = 1;
    int maxLength = 8;
    Characters characters = Characters::LettersAndDigits;
};

// Why the characters of a text are not what a field would take, typed one by one: the first
// character it would ignore.
enum class TypedTextFault {
    None,
    NotInSet,  // a character outside the field's set (after upper-casing)
    TooLong,   // a character once the text is full
};

struct TypedText {
    std::string text;  // what the field holds once every character is typed; means nothing on a fault
    TypedTextFault fault = TypedTextFault::None;
};

// The text the characters `typed` leave in a field of `use` when typed one by one, each
// upper-cased as a key is; or the first of them it would not take. Nothing typed gives an empty
// text: what Enter makes of it is the owner's rule. Pure.
TypedText readTypedText(std::string_view typed, const TextFieldUse& use);

class TextField {
public:
    enum class EnterVerdict {
        Accept,          // the field ends Accepted
        Ignore,          // the key is ignored; the text stays
        ClearAndRestart  // the text becomes empty and the field starts over (owner blanks its area)
    };
    using EnterHandler = std::function<EnterVerdict(Console& console, const std::string& text)>;

    explicit TextField(TextFieldUse use);

    EditOutcome run(Console& console, const EnterHandler& onEnter);
    const std::string& text() const { return text_; }

private:
    TextFieldUse use_;
    std::string text_;
};

}  // namespace pennywardston
