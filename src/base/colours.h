// The PC text colours the program draws in, by name. A colour is 0 to 15, plus 16 to blink; the
// background is always black. Headings and the form row being worked on are bright white, the
// current menu item yellow, ordinary text, hints and finished values grey, warnings and failures
// blinking.
#pragma once

namespace pennywardston::colour {

inline constexpr int kGrey = 7;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kBrightWhite = 15;
// Added to a colour to make it blink.
inline constexpr int kBlink = 16;
// The bits a colour may have: 0 to 31.
inline constexpr int kAllColours = 31;
inline constexpr int kBlinkingLightRed = kLightRed + kBlink;      // 28
inline constexpr int kBlinkingBrightWhite = kBrightWhite + kBlink;  // 31

}  // namespace pennywardston::colour
