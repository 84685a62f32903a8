/*
 * Builds the error line by escaping the message one byte at a time.
 */
#include "base/standard_error.h"

#include <cstdio>

namespace pennywardston {

std::string printableText(std::string_view text) {
    std::string shown;
    // Unsigned, so that bytes from 0x80 up stay positive and print as exactly two hex digits,
    // "\xE9" for instance.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            shown += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        }
    }
    return shown;
}

std::string standardErrorLine(std::string_view message) { return "pennywardston: " + printableText(message) + "\n"; }

}  // namespace pennywardston
