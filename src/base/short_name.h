// The 8.3 shape of a file name, the one rule for every name the program lists or deletes: 1 to 8
// name characters, optionally a dot and 1 to 3 more. A name character is a letter, a digit or
// one of ! # $ % & ' ( ) - @ ^ _ ` { } ~; never a control character, a blank, a comma, a quote,
// a slash or a dot, so nothing a listing line holds can be taken for something else, reach the
// screen as a control sequence, or lead a DEL outside the folder. Pure.
#pragma once

#include <string_view>

namespace pennywardston {

bool isShortNameCharacter(unsigned char c);

struct ShortName {
    std::string_view base;       // 1 to 8 name characters
    std::string_view extension;  // 0 to 3 name characters
};

// The two parts of `name` when it has the 8.3 shape (as case is on disk: "house.mly" too).
bool splitShortName(std::string_view name, ShortName& parts);

}  // namespace pennywardston
