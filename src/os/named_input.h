// A file the user names on the command line (a lender's statement), or standard input for "-",
// read whole. It is outside input: it is read where the program was started, never written, and
// a file far larger than any statement is refused rather than read into memory.
#pragma once

#include <cstddef>
#include <string>

namespace pennywardston {

inline constexpr std::size_t kLargestNamedInput = 16u << 20;

// All of `name` ("-": standard input) into `contents`; "" when it was read, else why not
// ("No such file or directory", "larger than 16 MiB").
std::string readNamedInput(const std::string& name, std::string& contents);

}  // namespace pennywardston
