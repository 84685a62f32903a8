// GNU option syntax over a table of options: getopt_long behind a pure function.
//
// The arguments are read as GNU programs read theirs: "--name=value" and "--name value", any
// prefix of a long name that names one option alone ("--exp" for "--export"), short options
// bundled ("-hV" is "-h -V"), "--" ending the options (every argument after it is an operand,
// one beginning with a dash too), and operands anywhere among the options. They come back in the
// order given, whatever POSIXLY_CORRECT says, each as what it is; nothing is printed, and what
// the arguments mean (and which mistake to name) is the caller's to say.
//
// getopt_long keeps its state in globals. scanOptions reinitialises all of it on every call, so
// it may be called any number of times (a half-read bundle of the last call never leaks into
// the next), but never from two threads at once.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pennywardston {

struct OptionSpec {
    std::string_view longName;   // without its dashes: "export"
    char shortName = '\0';       // '\0': the option has no short form
    std::string_view valueName;  // how the usage text calls its value ("NAME"); empty: takes none
};

enum class ScannedKind {
    Option,         // `option` given (with `value` when it takes one)
    Operand,        // `text` is an operand
    Unknown,        // `text` is no option of the table: "--bogus", "--bogus=1", "-x"
    Ambiguous,      // `text` is a prefix of the long names of all of `candidates`
    MissingValue,   // `option` came last, without the value it takes
    UnwantedValue,  // `option` takes no value and was given one ("--check=now")
};

struct ScannedArgument {
    ScannedKind kind = ScannedKind::Operand;
    std::size_t option = 0;  // the option's index in the table (Option, MissingValue, UnwantedValue)
    std::string named;       // how the option was named: "-h" for its short form, else "--help"
    std::string text;        // Operand: the operand; Unknown, Ambiguous: the option as typed
    std::string value;       // Option: the value, "" for an option that takes none
    std::string argument;    // the whole argument this came from as typed: "-xh" for "-x"
    std::vector<std::size_t> candidates;  // Ambiguous: the options it could be, in table order
};

// `arguments` are the command-line arguments after the program name.
std::vector<ScannedArgument> scanOptions(std::span<const OptionSpec> options,
                                         std::span<const std::string_view> arguments);

}  // namespace pennywardston
