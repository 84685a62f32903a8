// Key scripts for the entry field tests, written as one string: '|' is Enter, '^' Esc, '~' the
// Left arrow (character 0, then "K"); every other character, '\b' (Backspace) included, is typed
// as it is. Also the list of every two-character key the terminal delivers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/virtual_device.h"

namespace pennywardston::testing {

inline void typeKeys(VirtualDevice& device, std::string_view script) {
    for (char c : script) {
        switch (c) {
            case '~': device.key(VirtualDevice::left()); break;
            case '^': device.key(VirtualDevice::escape()); break;
            case '|': device.key(VirtualDevice::enter()); break;
            default: device.type(std::string_view(&c, 1)); break;
        }
    }
}

struct NamedKey {
    std::string name;
    std::string key;  // whole: character 0 and the scan code
};

// Arrows, Home, End, PgUp, PgDn, the keypad centre, Ins, Del, F1 to F10 and Alt with each
// letter. Several scan codes are letters (Left "K", Del "S", F10 "D"), digits (Alt-B "0", Alt-N
// "1", Alt-M "2"), the point (Alt-C) or the slash (Alt-V).
inline std::vector<NamedKey> twoCharacterKeys() {
    std::vector<NamedKey> keys = {
        {"Up", VirtualDevice::extended(72)},    {"Down", VirtualDevice::extended(80)},
        {"Left", VirtualDevice::extended(75)},  {"Right", VirtualDevice::extended(77)},
        {"Home", VirtualDevice::extended(71)},  {"End", VirtualDevice::extended(79)},
        {"PgUp", VirtualDevice::extended(73)},  {"PgDn", VirtualDevice::extended(81)},
        {"Centre", VirtualDevice::extended(76)}, {"Ins", VirtualDevice::extended(82)},
        {"Del", VirtualDevice::extended(83)},
    };
    for (int f = 1; f <= 10; ++f) keys.push_back({"F" + std::to_string(f), VirtualDevice::extended(static_cast<char>(58 + f))});
    constexpr char kAltScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                        49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    for (int letter = 0; letter < 26; ++letter)
        keys.push_back({std::string("Alt-") + static_cast<char>('A' + letter), VirtualDevice::extended(kAltScanCodes[letter])});
    return keys;
}

}  // namespace pennywardston::testing
