// What the program makes of its command line before it touches the terminal.
//
// Without arguments the program runs on the terminal. "--help" and "--version" are answered on
// standard output and end the program with status 0; anything else (another argument, or more
// than one) is a one-line usage error for standard error with status 2. Nothing here does I/O:
// the caller prints the texts, so the terminal is never taken over just to answer a question.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pennywardston {

struct CommandLineOutcome {
    bool runProgram = false;
    int exitStatus = 0;       // meaningful only when runProgram is false
    std::string standardOutput;
    std::string standardError;
};

// The version the program reports, e.g. "3.0".
std::string_view programVersion();

// `arguments` are the command-line arguments after the program name.
CommandLineOutcome readCommandLine(std::span<const std::string_view> arguments);

}  // namespace pennywardston
