/*
 * Turns key presses into an answer with one of three private readers, picked by the form given to
 * askYesNo. Two of them settle on a single key, while the third keeps reading until a key it knows
 * arrives.
 */
#include "ui/yes_no_question.h"

#include <cctype>

#include <string>

#include "ui/field_key.h"

namespace pennywardston {

namespace {

Answer waitedAnswer(Console& console) {
    // An extended key answers no; its scan code goes with it.
    int code = std::toupper(static_cast<unsigned char>(console.waitAnyKey()));
    return code == 'Y' ? Answer::Yes : Answer::No;
}

Answer polledAnswer(Console& console) {
    std::string key = console.pollUntilKey();
    // The whole string is compared, so a key reported as more than one character is a no.
    return key == "Y" || key == "y" ? Answer::Yes : Answer::No;
}

Answer repeatedAnswer(Console& console) {
    for (;;) {
        // Other keys are dropped here without any sign to the user.
        int code = readFieldKey(console);
        if (code == 'Y') return Answer::Yes;
        if (code == 'N') return Answer::No;
        if (code == pc_key::kEscape) return Answer::Escape;
    }
}

}  // namespace

Answer askYesNo(Console& console, YesNoForm form) {
    switch (form) {
        case YesNoForm::Waited:
            return waitedAnswer(console);
        case YesNoForm::Polled:
            return polledAnswer(console);
        case YesNoForm::UntilYesNoOrEscape:
            return repeatedAnswer(console);
    }
    // Reached only when form holds a value outside the enumerators; it then counts as no.
    return Answer::No;
}

}  // namespace pennywardston
