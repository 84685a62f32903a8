// The key reading every entry field shares: one character from the waiting key read, letters
// upper-cased, as its code 0 to 255. An extended key gives 0 first (listed by no field, so
// ignored) and its scan code on the next read, which the field then handles like a typed key.
#pragma once

#include "console/console.h"

namespace pennywardston {

namespace keycode {
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kPoint = 46;
constexpr int kSlash = 47;
}  // namespace keycode

int readFieldKey(Console& console);

inline bool isDigitCode(int code) { return code >= '0' && code <= '9'; }

}  // namespace pennywardston
