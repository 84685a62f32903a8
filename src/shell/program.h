// The whole program on a Console: start-up and the main loop under the one error recovery.
// Every end (ProgramEnd) is caught here and only here: the last screen is presented and the exit
// status returned, 0 after the exit screen, 1 after every other end. When the end was a failure
// (or the over-limit screen), `whatFailed` receives what failed and why, for standard error. The
// virtual device's ScriptExhausted is not a failure and passes through to the test that ran out
// of keys.
#pragma once

#include <string>

#include "console/console.h"

namespace pennywardston {

int runProgram(Console& console, std::string* whatFailed = nullptr);

}  // namespace pennywardston
