#include "console/yes_no_question.h"

#include <string>

#include "console/field_key.h"

namespace pennywardston {

namespace {

Answer waitedAnswer(Console& console) {
    int code = readFieldKey(console);
    if (code == 0 && console.holdsBackScanCode()) {
        // An extended key answers no. Its scan code is taken here too, so it cannot reach the
        // next field as a typed letter.
        console.waitKey();
    }
    return code == 'Y' ? Answer::Yes : Answer::No;
}

Answer polledAnswer(Console& console) {
    std::string key = console.pollUntilKey();
    // The whole key is compared, so a two-character extended key cannot match, whatever its scan
    // code.
    return key == "Y" || key == "y" ? Answer::Yes : Answer::No;
}

Answer repeatedAnswer(Console& console) {
    for (;;) {
        int code = readFieldKey(console);
        if (code == 'Y') return Answer::Yes;
        if (code == 'N') return Answer::No;
        if (code == keycode::kEscape) return Answer::Escape;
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
    // Reached only by a value outside the enumeration.
    return Answer::No;
}

}  // namespace pennywardston
