// The key reading every entry field shares: one key from the waiting key read, letters
// upper-cased, as the code 0 to 255 of its first character. A two-character key (arrows, Home,
// End, PgUp, PgDn, Ins, Del, function keys, Alt letters) is taken whole and gives 0, which no
// field lists: its scan code never reaches a field as a typed letter, digit, point or slash.
#pragma once

#include "base/pc_keys.h"
#include "console/console.h"

namespace pennywardston {

// Compared with the PC key codes (base/pc_keys.h) and with typed characters.
int readFieldKey(Console& console);

// The code a field acts on for the character `typed`, as readFieldKey gives it for a key of one
// character: 0 to 255, letters a to z as A to Z. Pure.
int fieldCode(char typed);

inline bool isDigitCode(int code) { return code >= '0' && code <= '9'; }

}  // namespace pennywardston
