// Failures, as they travel through the whole program.
//
// Every console, printer, command and file operation that fails throws a Failure carrying its
// error code. Codes 24 (printer not ready) and 25 (printer fault) are handled by the printer
// operations of the Console, which retry; every other code reaches the one error recovery at
// the top of the program.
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

}  // namespace pennywardston
