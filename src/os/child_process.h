// ChildProcess: one command run beside the program, and everything it started, ended together.
//
// The command's words are run without a shell (posix_spawnp): a first word with a slash is a
// path from the process's current folder (where the user started the program), a bare name is
// looked up on PATH. The command runs in a session and process group of its own, without a
// controlling terminal, so it can neither read the keyboard nor draw on the display, and a
// Ctrl-C at the terminal does not reach it. Its standard input is a pipe from us, its standard
// output /dev/null, its standard error a pipe to us; it inherits no other descriptor, starts
// with every signal at its default action and none blocked.
//
// It promises that the command's whole process group is ended on every way out: end(), the
// destructor, an exception. Ending sends SIGTERM to the group, gives the leader up to
// kGraceMilliseconds to go (on the clock it was given, the system's unless a test gives its own),
// then sends SIGKILL to the group and reaps the leader. The leader is left unreaped (a zombie)
// until after that SIGKILL, so its group id cannot pass to a stranger.
//
// A read end of the input pipe stays with us, so that inputWaiting() tells exactly how much of
// what was written the command has not taken yet; it also means a write to the input never
// meets a closed pipe, whatever the command does. Both our ends are non-blocking. Owns its
// pipes and the child; not copyable, not movable.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "os/monotonic_clock.h"
#include "os/unique_fd.h"

namespace pennywardston {

class ChildProcess {
public:
    static constexpr int kGraceMilliseconds = 1000;

    // How the leader ended: by exit(status), or by a signal.
    struct Ending {
        bool bySignal = false;
        int number = 0;  // the exit status, or the signal's number
    };

    // Starts `words` (at least one). Throws SystemError "cannot start: reason". `clock` must
    // outlive the process.
    explicit ChildProcess(const std::vector<std::string>& words, MonotonicClock& clock = MonotonicClock::system());
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The process group: the leader's process id.
    pid_t group() const { return leader_; }

    // Our end of the command's standard input; -1 once closed.
    int input() const { return inputWrite_.get(); }
    // Closes our end of the input: the command reads to the end of what waits, then end of file.
    void closeInput() { inputWrite_.reset(); }
    // Bytes written to the input that the command has not read yet.
    std::size_t inputWaiting() const;

    // Our end of the command's standard error; -1 once closed.
    int errorOutput() const { return errorRead_.get(); }
    void closeErrorOutput() { errorRead_.reset(); }

    // Readable once the leader has ended (a pidfd); -1 where the system has none, and then a
    // waiter must look at ended() now and then.
    int endWatch() const { return endWatch_.get(); }
    // How the leader ended, once it has; it stays unreaped until end().
    std::optional<Ending> ended() const;

    // Ends the whole group as described above; at once if that is done. How the leader ended.
    Ending end() noexcept;

private:
    // Waits up to `milliseconds` for the leader to end; true once it has.
    bool waitForLeader(int milliseconds) const;

    MonotonicClock& clock_;
    pid_t leader_ = 0;
    bool reaped_ = false;
    Ending ending_;
    UniqueFd inputWrite_;
    UniqueFd inputRead_;  // kept for inputWaiting()
    UniqueFd errorRead_;
    UniqueFd endWatch_;
};

}  // namespace pennywardston
