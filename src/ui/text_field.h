// TextField: up to 3 or 8 upper-case characters with an underscore (character 95) at the next
// typing position while the text is not full. Letters are upper-cased; only the field's
// character set is taken. The owner decides what Enter does (accept, reject, or reject and
// start over empty). Its specialised uses are DateField and MonthField.
#pragma once

#include <functional>
#include <string>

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
