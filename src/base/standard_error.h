// The one line the program writes on standard error: "pennywardston: " and what happened. A text
// that comes from outside (an argument, a file name) never reaches the user's terminal as a
// control sequence: every byte outside printable ASCII is written as \xNN.
#pragma once

#include <string>
#include <string_view>

namespace pennywardston {

// `text` with every byte outside printable ASCII written as \xNN.
std::string printableText(std::string_view text);

// "pennywardston: " + printableText(message) + "\n".
std::string standardErrorLine(std::string_view message);

}  // namespace pennywardston
