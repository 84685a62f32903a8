// Failures and the end of the program, as they travel through the whole program.
//
// Every console, printer, command and file operation that fails throws a Failure carrying its
// error code. Codes 24 (printer not ready) and 25 (printer fault) are handled by the printer
// operations of the Console, which retry; every other code reaches the one error recovery at
// the top of the program. Ending the program is a ProgramEnd, caught only in main (or by a test),
// so every file is closed and the terminal restored on the way out.
#pragma once

#include <stdexcept>
#include <string>

namespace pennywardston {

enum FailureCode : int {
    kPrinterNotReady = 24,
    kPrinterFault = 25,
    kBadFileName = 52,
    kFileNotFound = 53,
    kBadFileMode = 54,
    kDeviceIoError = 57,
    kBadRecordNumber = 63,
    kDamagedFile = 64,
    kCommandFailed = 73,
    kUnknownFailure = 255,
};

class Failure : public std::runtime_error {
public:
    Failure(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// Thrown to end the program; `status` is the process exit status. `reason` names what failed and
// why, for the one line on standard error once the terminal is given back ("" after a normal end
// or an end the user chose).
struct ProgramEnd {
    int status;
    std::string reason = {};
};

}  // namespace pennywardston
