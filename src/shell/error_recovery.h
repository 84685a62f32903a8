// The program's one error recovery.
//
// A printer that is not ready (24) or reports a fault (25) gets a message (for a printer
// command also its last words, on row 14 in grey, at most 78 columns) and one key: any key but
// Esc clears the screen and lets the Console send the failed print operation again; Esc ends
// the program, with what the printer last said as the reason for standard error. Every
// other failure ends the program after "UNKNOWN ERROR - EXITING PROGRAM". Ending closes the open
// loan file, if one is open, and throws ProgramEnd with status 1. The context must outlive the
// installed handler's use.
#pragma once

#include <string_view>

#include "base/failure.h"
#include "shell/program_context.h"

namespace pennywardston {

// Installs the printer message on the context's Console; armed for the whole run.
void armErrorRecovery(ProgramContext& context);

// The printer message for `code` (24 or 25); returns to retry, or ends the program on Esc.
void recoverFromPrinterFailure(ProgramContext& context, FailureKind kind);

// The unknown-error message, a pause of 3 seconds (a key ends it), then the end of the program.
// `whatFailed` (a file and the system's reason) travels with the end to standard error.
[[noreturn]] void endWithUnknownError(ProgramContext& context, std::string_view whatFailed);

}  // namespace pennywardston
