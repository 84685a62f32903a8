// ProgramEnd: how the program ends. Thrown where the run ends (the exit screen, the over-limit
// screen, Esc at a printer message, the unknown-error message) and caught once, by runProgram,
// which leaves the last screen shown and returns the exit status. Every file is closed on the
// way there. Not a std::exception, so no failure handler takes it for a failure.
#pragma once

#include <string>

namespace pennywardston {

struct ProgramEnd {
    int status;  // the process exit status: 0 after the exit screen, 1 after any other end
    // What failed and why, for the one line on standard error once the terminal is given back
    // ("" after a normal end or an end the user chose).
    std::string reason = {};
};

}  // namespace pennywardston
