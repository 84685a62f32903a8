// Failures, as they travel through the whole program.
//
// Every console, printer, command and file operation that fails throws a Failure of its kind.
// The two printer kinds (not ready, fault) are handled by the printer operations of the Console,
// which show the printer message and retry; every other kind reaches the one error recovery at
// the top of the program, which ends it. The printer kinds keep the numbers the printer has
// always reported (24 and 25); the others are told apart only for what a test asserts.
#pragma once

#include <stdexcept>
#include <string>

namespace pennywardston {

enum class FailureKind {
    PrinterNotReady = 24,  // the printer did not take output within its time-out
    PrinterFault = 25,     // the printer reported a fault
    BadFileName,           // a command line names something that is not a plain file name
    FileNotFound,          // a file or folder that cannot be opened
    BadFileMode,           // a file used in a way it was not opened for
    DeviceIo,              // a read, write or sync that failed
    BadRecordNumber,       // a record outside 1 to 500
    DamagedFile,           // a file whose contents are not a loan's
    CommandFailed,         // a command line the interpreter does not know
    Unknown,               // anything else
};

class Failure : public std::runtime_error {
public:
    Failure(FailureKind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    FailureKind kind() const { return kind_; }
    // A printer that is not ready or reports a fault: the user may put it right and retry.
    bool isPrinterFailure() const { return kind_ == FailureKind::PrinterNotReady || kind_ == FailureKind::PrinterFault; }

private:
    FailureKind kind_;
};

}  // namespace pennywardston
