#include "printers/command_printer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "base/failure.h"
#include "base/seconds_text.h"
#include "os/child_process.h"
#include "os/system_error.h"
#include "os/terminal_signals.h"

namespace pennywardston {

namespace {

// How much of the command's standard error is kept to find its last line.
constexpr std::size_t kKeptErrorOutput = 4096;
// The longest the wait sleeps between looks: how soon a signal, or the command's reading of
// what already waits in the pipe (which wakes nothing), is seen.
constexpr int kTickMilliseconds = 100;
// Read from the command's standard error at most this much per tick; the rest waits in the
// pipe and the command waits on its own writes.
constexpr std::size_t kErrorBytesPerTick = 32 * 1024;

// The last line of `output` that holds anything, blanks trimmed.
std::string lastLine(const std::string& output) {
    const std::size_t end = output.find_last_not_of(" \t\r\n");
    if (end == std::string::npos) return {};
    const std::size_t newline = output.find_last_of("\r\n", end);
    const std::size_t start = output.find_first_not_of(" \t", newline == std::string::npos ? 0 : newline + 1);
    return output.substr(start, end + 1 - start);
}

// Why a command that ended on its own failed the job, having taken `taken` of its `size`
// bytes; "" when it did not.
std::string whyItFailed(const ChildProcess::Ending& ending, std::size_t taken, std::size_t size) {
    if (ending.bySignal) return "ended by signal " + std::to_string(ending.number);
    if (ending.number != 0) return "exited with status " + std::to_string(ending.number);
    if (taken < size) return "stopped reading after " + std::to_string(taken) + " of " + std::to_string(size) + " bytes";
    return {};
}


// The command's standard error, its last kKeptErrorOutput bytes, read at a bounded pace.
class ErrorTail {
public:
    // Reads what waits on `command`'s standard error, at most kErrorBytesPerTick in each tick
    // of kTickMilliseconds; closes it at its end.
    void read(ChildProcess& command, long long now) {
        if (mayRead(now)) readUpTo(command, kErrorBytesPerTick - readThisTick_);
    }
    // Reads what the command left on its standard error when it ended, up to a pipe's worth
    // and more: what it said last is there.
    void readLast(ChildProcess& command) { readUpTo(command, kLastErrorBytes); }
    // False once this tick's allowance is spent.
    bool mayRead(long long now) {
        if (now - tickStart_ >= kTickMilliseconds) {
            tickStart_ = now;
            readThisTick_ = 0;
        }
        return readThisTick_ < kErrorBytesPerTick;
    }
    std::string lastLine() const { return pennywardston::lastLine(kept_); }

private:
    static constexpr std::size_t kLastErrorBytes = 256 * 1024;

    void readUpTo(ChildProcess& command, std::size_t most) {
        char buffer[4096];
        std::size_t read = 0;
        while (command.errorOutput() >= 0 && read < most) {
            const std::size_t wanted = most - read < sizeof buffer ? most - read : sizeof buffer;
            const ssize_t got = ::read(command.errorOutput(), buffer, wanted);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && errno == EAGAIN) break;
            if (got <= 0) {
                command.closeErrorOutput();
                break;
            }
            read += static_cast<std::size_t>(got);
            kept_.append(buffer, static_cast<std::size_t>(got));
            if (kept_.size() > kKeptErrorOutput) kept_.erase(0, kept_.size() - kKeptErrorOutput);
        }
        readThisTick_ += read;
    }

    std::string kept_;
    long long tickStart_ = 0;
    std::size_t readThisTick_ = 0;
};

// The command while it runs: registered for the signal handler's last way out, and its group
// ended before it is unregistered, whichever way the job ends.
struct RunningCommand {
    RunningCommand(const std::vector<std::string>& words, MonotonicClock& clock) : process(words, clock) {
        terminal_signals::setChildGroup(process.group());
    }
    ~RunningCommand() {
        process.end();
        terminal_signals::setChildGroup(0);
    }
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

    ChildProcess process;
};

}  // namespace

CommandPrinter::CommandPrinter(std::vector<std::string> words, SignalEnd endBySignal, std::chrono::seconds stallLimit,
                               MonotonicClock& clock)
    : words_(std::move(words)), endBySignal_(std::move(endBySignal)), stallLimit_(stallLimit), clock_(clock) {}

void CommandPrinter::beginJob() { job_.clear(); }

void CommandPrinter::write(std::string_view bytes) { job_.append(bytes); }

void CommandPrinter::endJob() {
    deliver(job_);
    job_.clear();
}

void CommandPrinter::abandonJob() noexcept { job_.clear(); }

void CommandPrinter::fail(FailureKind kind, const std::string& reason, const std::string& lastWords) {
    lastWords_ = lastWords;
    throw Failure(kind, "printer command " + words_.front() + ": " + reason);
}

void CommandPrinter::deliver(const std::string& job) {
    lastWords_.clear();
    std::optional<RunningCommand> running;
    try {
        running.emplace(words_, clock_);
    } catch (const SystemError& notStarted) {
        fail(FailureKind::PrinterNotReady, notStarted.what(), notStarted.what());
    }
    ChildProcess& command = running->process;

    const long long limit = static_cast<long long>(stallLimit_.count()) * 1000;
    std::size_t written = 0;
    std::size_t taken = 0;
    long long lastTakenAt = clock_.milliseconds();
    std::optional<long long> allTakenAt;
    if (job.empty()) command.closeInput();
    ErrorTail errors;
    for (;;) {
        const long long now = clock_.milliseconds();
        const std::size_t waiting = command.inputWaiting();
        const std::size_t takenNow = written - (waiting < written ? waiting : written);
        if (takenNow > taken) {
            taken = takenNow;
            lastTakenAt = now;
        }
        if (taken == job.size() && !allTakenAt) allTakenAt = now;

        if (const std::optional<ChildProcess::Ending> ending = command.ended()) {
            errors.readLast(command);
            const std::size_t left = command.inputWaiting();
            taken = written - (left < written ? left : written);
            const std::string reason = whyItFailed(*ending, taken, job.size());
            if (reason.empty()) return;
            const std::string said = errors.lastLine();
            fail(FailureKind::PrinterFault, said.empty() ? reason : reason + " (" + said + ")", said.empty() ? reason : said);
        }
        if (!allTakenAt && now - lastTakenAt >= limit) {
            const std::string reason = "took nothing for " + secondsText(stallLimit_);
            fail(FailureKind::PrinterNotReady, reason, reason);
        }
        if (allTakenAt && now - *allTakenAt >= limit) {
            const std::string reason = "took the printout but did not end within " + secondsText(stallLimit_);
            fail(FailureKind::PrinterFault, reason, reason);
        }

        pollfd watched[3];
        nfds_t count = 0;
        if (command.input() >= 0) watched[count++] = {command.input(), POLLOUT, 0};
        if (command.errorOutput() >= 0 && errors.mayRead(now)) watched[count++] = {command.errorOutput(), POLLIN, 0};
        if (command.endWatch() >= 0) watched[count++] = {command.endWatch(), POLLIN, 0};
        long long timeout = (allTakenAt ? *allTakenAt : lastTakenAt) + limit - now;
        if (timeout > kTickMilliseconds) timeout = kTickMilliseconds;
        if (timeout < 0) timeout = 0;
        const int polled = clock_.poll(watched, count, static_cast<int>(timeout));

        if (const int signalNumber = terminal_signals::pending()) {
            running.reset();  // the command's group first: ending the program does not unwind
            if (endBySignal_) endBySignal_();
            terminal_signals::endBy(signalNumber);
        }
        if (polled <= 0) continue;
        for (nfds_t i = 0; i < count; ++i) {
            if (watched[i].revents == 0) continue;
            if (watched[i].fd == command.input()) {
                const ssize_t sent = ::write(command.input(), job.data() + written, job.size() - written);
                if (sent > 0) written += static_cast<std::size_t>(sent);
                if (sent < 0 && errno != EAGAIN && errno != EINTR) {
                    const std::string reason = std::strerror(errno);
                    fail(FailureKind::PrinterFault, reason, reason);
                }
                // Everything is on its way: the command reads to the end of it, then end of file.
                if (written == job.size()) command.closeInput();
            } else if (watched[i].fd == command.errorOutput()) {
                errors.read(command, now);
            }
        }
    }
}

}  // namespace pennywardston
