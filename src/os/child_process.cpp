#include "os/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "os/monotonic_clock.h"
#include "os/system_error.h"

extern char** environ;

namespace pennywardston {

namespace {

// Where the system has no pidfd, how often a waiter looks at the leader.
constexpr long kLookMilliseconds = 10;

// Keeps `fd` clear of 0, 1 and 2, which the file actions below hand out: a program started with
// one of them closed would otherwise get a pipe there and lose it to another action.
int clearOfStandard(UniqueFd& fd) {
    if (fd.get() > STDERR_FILENO) return 0;
    const int moved = ::fcntl(fd.get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (moved < 0) return errno;
    fd.reset(moved);
    return 0;
}

int makePipe(UniqueFd& readEnd, UniqueFd& writeEnd) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return errno;
    readEnd.reset(ends[0]);
    writeEnd.reset(ends[1]);
    if (int error = clearOfStandard(readEnd)) return error;
    return clearOfStandard(writeEnd);
}

int setNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return errno;
    return 0;
}

ChildProcess::Ending endingOf(int waitStatus) {
    if (WIFSIGNALED(waitStatus)) return {true, WTERMSIG(waitStatus)};
    return {false, WEXITSTATUS(waitStatus)};
}

// The spawn's attributes and file actions, freed however the spawn goes. A step that cannot be
// set up is kept as error(): the command is never started without it.
class SpawnSettings {
public:
    SpawnSettings(int input, int errorOutput) {
        actionsReady_ = keep(posix_spawn_file_actions_init(&actions_)) == 0;
        if (actionsReady_) {
            keep(posix_spawn_file_actions_adddup2(&actions_, input, STDIN_FILENO));
            keep(posix_spawn_file_actions_adddup2(&actions_, errorOutput, STDERR_FILENO));
            keep(posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0));
            // Nothing else of ours reaches the command, close-on-exec or not: not the folder lock,
            // not a loan file, not the terminal.
            keep(posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1));
        }

        attributesReady_ = keep(posix_spawnattr_init(&attributes_)) == 0;
        if (attributesReady_) {
            sigset_t none;
            sigemptyset(&none);
            sigset_t every;
            sigfillset(&every);
            keep(posix_spawnattr_setsigmask(&attributes_, &none));
            // Whatever this program ignores or handles (SIGPIPE blocked while printing, Ctrl-C
            // noted), the command starts with the defaults.
            keep(posix_spawnattr_setsigdefault(&attributes_, &every));
            // A session of its own: a process group of its own and no controlling terminal.
            keep(posix_spawnattr_setflags(&attributes_,
                                          POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));
        }
    }
    ~SpawnSettings() {
        if (attributesReady_) posix_spawnattr_destroy(&attributes_);
        if (actionsReady_) posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    // The first error number of a step that failed; 0 when every step was set up.
    int error() const { return error_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    int keep(int result) {
        if (error_ == 0) error_ = result;
        return result;
    }

    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
    bool actionsReady_ = false;
    bool attributesReady_ = false;
    int error_ = 0;
};

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& words, MonotonicClock& clock) : clock_(clock) {
    // With SIGCHLD ignored (a parent may start this program so) the kernel would reap the leader
    // the moment it ends: its ending lost and its group id free for a stranger.
    struct sigaction childSignal {};
    if (::sigaction(SIGCHLD, nullptr, &childSignal) == 0 &&
        (childSignal.sa_handler == SIG_IGN || (childSignal.sa_flags & SA_NOCLDWAIT) != 0)) {
        childSignal.sa_handler = SIG_DFL;
        childSignal.sa_flags = 0;
        if (::sigaction(SIGCHLD, &childSignal, nullptr) != 0) throw SystemError("cannot start", errno);
    }
    UniqueFd errorWrite;
    int error = makePipe(inputRead_, inputWrite_);
    if (error == 0) error = makePipe(errorRead_, errorWrite);
    if (error == 0) error = setNonBlocking(inputWrite_.get());
    if (error == 0) error = setNonBlocking(errorRead_.get());
    if (error != 0) throw SystemError("cannot start", error);

    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const SpawnSettings settings(inputRead_.get(), errorWrite.get());
    if (settings.error() != 0) throw SystemError("cannot start", settings.error());
    error = posix_spawnp(&leader_, argv[0], settings.actions(), settings.attributes(), argv.data(), environ);
    if (error != 0) {
        leader_ = 0;
        throw SystemError("cannot start", error);
    }
    // Where the system has pidfds, a waiter wakes the moment the leader ends.
    const long watch = ::syscall(SYS_pidfd_open, leader_, 0);
    if (watch >= 0) endWatch_.reset(static_cast<int>(watch));
}

ChildProcess::~ChildProcess() { end(); }

std::size_t ChildProcess::inputWaiting() const {
    int waiting = 0;
    if (::ioctl(inputRead_.get(), FIONREAD, &waiting) != 0 || waiting < 0) return 0;
    return static_cast<std::size_t>(waiting);
}

std::optional<ChildProcess::Ending> ChildProcess::ended() const {
    if (reaped_) return ending_;
    siginfo_t info{};
    // WNOWAIT: the leader stays a zombie, holding its group id, until end().
    if (::waitid(P_PID, static_cast<id_t>(leader_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0)
        return std::nullopt;
    if (info.si_code == CLD_EXITED) return Ending{false, info.si_status};
    return Ending{true, info.si_status};
}

bool ChildProcess::waitForLeader(int milliseconds) const {
    const long long deadline = clock_.milliseconds() + milliseconds;
    for (;;) {
        if (ended()) return true;
        const long long left = deadline - clock_.milliseconds();
        if (left <= 0) return false;
        if (endWatch_) {
            pollfd watch{endWatch_.get(), POLLIN, 0};
            clock_.poll(&watch, 1, static_cast<int>(left));  // an interruption only looks again
        } else {
            clock_.poll(nullptr, 0, static_cast<int>(left < kLookMilliseconds ? left : kLookMilliseconds));
        }
    }
}

ChildProcess::Ending ChildProcess::end() noexcept {
    if (reaped_ || leader_ == 0) return ending_;
    inputWrite_.reset();
    errorRead_.reset();
    // A process of the group may outlive the leader (a print spooler's helper, a `sleep` of a
    // script): the group goes, not only the leader. Results unheard: a group already gone is
    // what is wanted.
    ::kill(-leader_, SIGTERM);
    waitForLeader(kGraceMilliseconds);
    ::kill(-leader_, SIGKILL);
    int status = 0;
    pid_t reaped;
    do {
        reaped = ::waitpid(leader_, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    ending_ = endingOf(status);
    reaped_ = true;
    inputRead_.reset();
    endWatch_.reset();
    return ending_;
}

}  // namespace pennywardston
