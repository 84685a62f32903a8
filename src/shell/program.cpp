#include "shell/program.h"

#include <exception>

#include "shell/error_recovery.h"
#include "shell/main_loop.h"
#include "shell/program_context.h"
#include "shell/program_end.h"
#include "shell/start_up.h"

namespace pennywardston {

namespace {

// The printer handler refers to the run's context: it must not outlive it, whichever way the
// run ends.
class RecoveryDisarm {
public:
    explicit RecoveryDisarm(Console& console) : console_(console) {}
    ~RecoveryDisarm() { console_.setPrinterFailureHandler(nullptr); }
    RecoveryDisarm(const RecoveryDisarm&) = delete;
    RecoveryDisarm& operator=(const RecoveryDisarm&) = delete;

private:
    Console& console_;
};

}  // namespace

int runProgram(Console& console, std::string* whatFailed) {
    ProgramContext context(console);
    RecoveryDisarm disarm(console);
    try {
        try {
            startUp(context);
            runMainLoop(context);
        } catch (const std::exception& failure) {
            // Failures of every kind but the printer's, and anything else thrown by the library.
            endWithUnknownError(context, failure.what());
        }
    } catch (const ProgramEnd& end) {
        // The last screen stays as drawn: the exit screen ends without waiting for a key.
        console.present();
        if (whatFailed) *whatFailed = end.reason;
        return end.status;
    }
}

}  // namespace pennywardston
