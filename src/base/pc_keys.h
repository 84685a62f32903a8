// The PC key codes the program reads. A key with a character code is that one character; a key
// without one (arrows, Home, End, PgUp, PgDn, Ins, Del, F1 to F10, Alt with a letter) is two:
// character 0, then the scan code below.
#pragma once

namespace pennywardston::pc_key {

inline constexpr char kBackspace = 8;
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;

// The first character of a two-character key.
inline constexpr char kExtended = 0;

// Scan codes: the second character of a two-character key.
inline constexpr char kHome = 71;      // "G"
inline constexpr char kUp = 72;        // "H"
inline constexpr char kPageUp = 73;    // "I"
inline constexpr char kLeft = 75;      // "K"
inline constexpr char kKeypadCentre = 76;
inline constexpr char kRight = 77;     // "M"
inline constexpr char kEnd = 79;       // "O"
inline constexpr char kDown = 80;      // "P"
inline constexpr char kPageDown = 81;  // "Q"
inline constexpr char kInsert = 82;
inline constexpr char kDelete = 83;
inline constexpr char kF1 = 59;        // F1 to F10 are 59 to 68
inline constexpr char kAltD = 32;

// Alt with a letter, A to Z: the scan code of the letter's key.
inline constexpr char kAltLetter[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A to M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N to Z
};

}  // namespace pennywardston::pc_key
