// Key scripts: the keys a test types, written as one string in the form the PC keyboard gives
// them. Every character is a key of its own (Enter is "\r", Esc "\x1b", Backspace "\b"), except
// character 0, which takes the scan code after it to make one two-character key (Down is "\0P").
// A character 0 that ends a script is a key of its own. Scripts are built from plain text and
// the named keys below, and queued on the virtual device in the order typed:
//
//   queueKeys(vc.device, "x" + kDown + kEnter + "BOAT" + kEnter);
//
// This is the one way tests type: whole programs, single screens and fuzz replays alike. All of
// it is in testing::keys as well, for a test file to take with one using-directive.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/pc_keys.h"
#include "support/virtual_device.h"

namespace pennywardston::testing {
inline namespace keys {

inline std::string twoCharacterKey(char scanCode) { return std::string{pc_key::kExtended, scanCode}; }

inline const std::string kEnter(1, pc_key::kEnter);
inline const std::string kEsc(1, pc_key::kEscape);
inline const std::string kBackspace(1, pc_key::kBackspace);
inline const std::string kUp = twoCharacterKey(pc_key::kUp);
inline const std::string kDown = twoCharacterKey(pc_key::kDown);
inline const std::string kLeft = twoCharacterKey(pc_key::kLeft);
inline const std::string kRight = twoCharacterKey(pc_key::kRight);
inline const std::string kAltD = twoCharacterKey(pc_key::kAltD);

// `key` typed `count` times.
inline std::string repeated(const std::string& key, int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += key;
    return keys;
}

// The keys of `script`, each whole.
inline std::vector<std::string> keysOf(std::string_view script) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const std::size_t length = script[i] == pc_key::kExtended && i + 1 < script.size() ? 2 : 1;
        keys.emplace_back(script.substr(i, length));
        i += length - 1;
    }
    return keys;
}

// The start of `script` that holds its first `count` keys.
inline std::string_view firstKeys(std::string_view script, std::size_t count) {
    std::size_t end = 0;
    for (const std::string& key : keysOf(script)) {
        if (count-- == 0) break;
        end += key.size();
    }
    return script.substr(0, end);
}

// Queues the keys of `script` after those already queued.
inline void queueKeys(VirtualDevice& device, std::string_view script) {
    for (const std::string& key : keysOf(script)) device.key(key);
}

// Queues the keys of `script`, pressed once the virtual clock is `afterSeconds` past the device's
// start: for keys that must come in the middle of a pause or after a screen has timed out.
inline void queueKeysAt(VirtualDevice& device, std::string_view script, float afterSeconds) {
    for (const std::string& key : keysOf(script)) device.keyAt(key, afterSeconds);
}

struct NamedKey {
    std::string name;
    std::string key;
};

// Every two-character key the terminal gives: arrows, Home, End, PgUp, PgDn, the keypad centre,
// Ins, Del, F1 to F10 and Alt with each letter. Several scan codes are letters (Left "K", Del "S",
// F10 "D"), digits (Alt-B "0", Alt-N "1", Alt-M "2"), the point (Alt-C) or the slash (Alt-V).
inline std::vector<NamedKey> twoCharacterKeys() {
    std::vector<NamedKey> keys = {
        {"Up", kUp},
        {"Down", kDown},
        {"Left", kLeft},
        {"Right", kRight},
        {"Home", twoCharacterKey(pc_key::kHome)},
        {"End", twoCharacterKey(pc_key::kEnd)},
        {"PgUp", twoCharacterKey(pc_key::kPageUp)},
        {"PgDn", twoCharacterKey(pc_key::kPageDown)},
        {"Centre", twoCharacterKey(pc_key::kKeypadCentre)},
        {"Ins", twoCharacterKey(pc_key::kInsert)},
        {"Del", twoCharacterKey(pc_key::kDelete)},
    };
    for (int f = 0; f < 10; ++f)
        keys.push_back({"F" + std::to_string(f + 1), twoCharacterKey(static_cast<char>(pc_key::kF1 + f))});
    for (int letter = 0; letter < 26; ++letter)
        keys.push_back({std::string("Alt-") + static_cast<char>('A' + letter), twoCharacterKey(pc_key::kAltLetter[letter])});
    return keys;
}

}  // namespace keys
}  // namespace pennywardston::testing
