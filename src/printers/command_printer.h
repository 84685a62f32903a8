// The printer of "--printer COMMAND": each job is handed whole to a program on its standard
// input, as `lp -d office` takes a print job.
//
// The command runs as a ChildProcess (os/child_process.h): without a shell, in a session and
// process group of its own without the terminal, inheriting no descriptor of the program; its
// whole group is ended however the job ends. Pieces of a job are only gathered, so a write never
// fails; ending the job runs the command once with the whole job on its standard input, and
// ending it again after a failure runs it again with the whole job.
//
// Progress is only what the command takes from its standard input; nothing it writes counts.
// Its standard output goes nowhere; of its standard error only the last line is kept, read at a
// bounded pace, so a command that floods it waits on its own writes instead of keeping this
// program busy. A job fails with
// - 24 (not ready) when the command cannot be started, or takes nothing for the stall limit
//   (kStallSeconds; the command is ended);
// - 25 (fault) when it exits with a failure or dies of a signal (its status and its last line);
//   when it ends having taken only part of the job, even with status 0 ("stopped reading after
//   10 of 61 bytes"); when it took the whole job but does not end within the stall limit (it is
//   ended; the text says it took the printout, as a retry may then print it twice).
// lastWords() after a failure: the command's last line on its standard error, or how it ended
// when it left none; how this program ended it when it did.
//
// The stall limit and the command's grace to end are measured on the clock it is given: the
// system's, unless a test gives one of its own. It waits in the clock's poll, never spinning.
//
// An ending signal (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT) noted by terminal_signals while the
// command runs ends the command's group at once, then the program through `endBySignal`; a
// second one meanwhile is dealt with inside the signal handler, which SIGKILLs the group
// registered with it for as long as the command runs. Not copyable.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/failure.h"
#include "console/printer_port.h"
#include "os/monotonic_clock.h"

namespace pennywardston {

class CommandPrinter : public PrinterPort {
public:
    static constexpr int kStallSeconds = 30;

    // Ends the program by the signal terminal_signals::pending() notes (the terminal device
    // gives the terminal back first); never returns, but a test's may throw. Without one the
    // process ends by the signal at once.
    using SignalEnd = std::function<void()>;

    // `words` is the command split on blanks, at least one word. `clock` must outlive the
    // printer.
    explicit CommandPrinter(std::vector<std::string> words, SignalEnd endBySignal = {},
                            std::chrono::seconds stallLimit = std::chrono::seconds(kStallSeconds),
                            MonotonicClock& clock = MonotonicClock::system());
    CommandPrinter(const CommandPrinter&) = delete;
    CommandPrinter& operator=(const CommandPrinter&) = delete;

    void beginJob() override;
    void write(std::string_view bytes) override;
    void endJob() override;
    void abandonJob() noexcept override;
    std::string lastWords() const override { return lastWords_; }

private:
    // Runs the command once with `job` on its standard input; throws 24 or 25.
    void deliver(const std::string& job);
    [[noreturn]] void fail(FailureKind kind, const std::string& reason, const std::string& lastWords);

    std::vector<std::string> words_;
    SignalEnd endBySignal_;
    std::chrono::seconds stallLimit_;
    MonotonicClock& clock_;
    std::string job_;
    std::string lastWords_;
};

}  // namespace pennywardston
