// YesNoQuestion: a one-key answer to a question the owner has printed.
#pragma once

#include "console/console.h"

namespace pennywardston {

enum class YesNoForm {
    // Waits for one key, upper-cased: Y is yes, any other key no.
    Waited,
    // Polls the keyboard until a key arrives; not upper-cased: "Y" or "y" is yes, any other no.
    Polled,
    // Waits for keys, upper-cased, again and again until Y, N or Esc.
    UntilYesNoOrEscape,
};

enum class Answer { Yes, No, Escape };

Answer askYesNo(Console& console, YesNoForm form);

}  // namespace pennywardston
