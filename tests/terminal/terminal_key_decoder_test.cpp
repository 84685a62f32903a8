/*
 * Feeds curses key codes to the decoder in bursts and compares the keys it queues: one character
 * for a typed key, or a NUL and a scan code for a key without one. Where a burst ends matters,
 * since an Esc and what follows it in the same burst may be one key or a control sequence.
 */
#include "terminal/terminal_key_decoder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// Both must stand before curses.h. Without the first, curses defines its functions as macros too,
// under common names such as clear, move and erase, which would be replaced wherever they occur
// below.
#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "support/key_script.h"

namespace pennywardston {
namespace {

// The NUL is added by count because a "\0" literal would convert to an empty string. pc(72) is two
// characters long: 0, then 72.
std::string pc(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

struct DecoderCase {
    const char* name;
    std::vector<std::vector<int>> bursts;
    std::vector<std::string> keys;
};

// One decoder takes all the bursts and is emptied only at the end, so the order of keys across
// bursts is checked too. {27, 'd'} gives the one key pc(32), but {27} and {'d'} give Esc and then
// d.
std::vector<std::string> decode(const std::vector<std::vector<int>>& bursts) {
    TerminalKeyDecoder decoder;
    for (const auto& burst : bursts) {
        for (int code : burst) decoder.feed(code);
        decoder.endOfBurst();
    }
    std::vector<std::string> keys;
    while (!decoder.empty()) keys.push_back(decoder.take());
    return keys;
}

// An unknown sequence is dropped up to and with its final letter: after Esc [ 1 ; 9 X the x is a
// key again. The end of the burst or a curses key also ends an unfinished one, and that curses key
// is kept. Esc O is Alt-O only if the burst ends there.
TEST(TerminalKeyDecoder, GivesEveryKeyInThePcForm) {
    const std::vector<DecoderCase> cases = {
        {"arrows", {{KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}}, {pc(72), pc(80), pc(75), pc(77)}},
        {"editing keys", {{KEY_HOME, KEY_END, KEY_PPAGE, KEY_NPAGE, KEY_IC, KEY_DC}},
         {pc(71), pc(79), pc(73), pc(81), pc(82), pc(83)}},
        {"keypad corners", {{KEY_A1, KEY_A3, KEY_B2, KEY_C1, KEY_C3}}, {pc(71), pc(73), pc(76), pc(79), pc(81)}},
        {"F1 to F10, not F11", {{KEY_F(1), KEY_F(5), KEY_F(10), KEY_F(11)}}, {pc(59), pc(63), pc(68)}},
        {"enter", {{'\r', '\n', KEY_ENTER}}, {"\r", "\r", "\r"}},
        {"backspace", {{127, '\b', KEY_BACKSPACE}}, {"\b", "\b", "\b"}},
        {"printable as typed, in order", {{'a', 'Z', '7', ' ', '~', KEY_DOWN, '_'}},
         {"a", "Z", "7", " ", "~", pc(80), "_"}},
        {"esc alone", {{27}}, {"\x1b"}},
        {"alt with a letter, either case", {{27, 'd'}, {27, 'D'}, {27, 'q'}, {27, 'm'}, {27, 'a'}, {27, 'z'}},
         {pc(32), pc(32), pc(16), pc(50), pc(30), pc(44)}},
        {"esc twice", {{27, 27}}, {"\x1b", "\x1b"}},
        {"esc then enter", {{27, '\r'}}, {"\x1b", "\r"}},
        {"esc then an arrow", {{27, KEY_UP}}, {"\x1b", pc(72)}},
        {"esc and a letter in separate bursts", {{27}, {'d'}}, {"\x1b", "d"}},
        {"alt-o at the end of a burst", {{27, 'O'}}, {pc(24)}},
        {"unknown control sequence dropped", {{27, '[', '1', ';', '9', 'X', 'x'}}, {"x"}},
        {"unknown single-shift sequence dropped", {{27, 'O', 'Z', 'y'}}, {"y"}},
        {"unfinished sequence dropped", {{27, '[', '2'}, {'w'}}, {"w"}},
        {"sequence broken by a key", {{27, '[', '2', KEY_DOWN}}, {pc(80)}},
        {"utf-8 text dropped", {{0xC3, 0xA9, 'a', 0xE2, 0x82, 0xAC}}, {"a"}},
        {"control characters and nul dropped", {{0, 1, 3, 9, 26, 31, 'b'}}, {"b"}},
        {"keys without a pc code dropped", {{KEY_MOUSE, KEY_F(12), 'c'}}, {"c"}},
    };
    for (const DecoderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(c.bursts), c.keys);
    }
}

TEST(TerminalKeyDecoder, TakeOnAnEmptyQueueGivesNothing) {
    TerminalKeyDecoder decoder;
    EXPECT_EQ(decoder.take(), "");
    decoder.feed('k');
    EXPECT_FALSE(decoder.empty());
    EXPECT_EQ(decoder.take(), "k");
    EXPECT_EQ(decoder.take(), "");
}

// The entry field tests type every key of testing::twoCharacterKeys(); none the terminal can
// deliver may be missing from it.
TEST(TerminalKeyDecoder, EveryTwoCharacterKeyItGivesIsOneTheFieldTestsType) {
    std::set<std::string> listed;
    for (const auto& named : testing::twoCharacterKeys()) listed.insert(named.key);
    std::vector<std::vector<int>> bursts;
    // Each code has a burst of its own, so no key can join with the one before it. The next loop
    // puts Esc and the code in one burst to reach the Alt keys.
    for (int code = KEY_MIN; code <= KEY_MAX; ++code) bursts.push_back({code});
    for (int code = 0; code < 256; ++code) bursts.push_back({27, code});
    std::set<std::string> given;
    for (const std::string& key : decode(bursts))
        if (key.size() == 2) given.insert(key);
    for (const std::string& key : given)
        EXPECT_TRUE(listed.count(key)) << "scan code " << static_cast<int>(static_cast<unsigned char>(key[1]));
    // The loop above shows that every key given is listed; equal counts then make the two sets the
    // same, so a listed key the decoder never gives fails as well.
    EXPECT_EQ(given.size(), listed.size());
}

}  // namespace
}  // namespace pennywardston
