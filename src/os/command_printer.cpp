#include "os/command_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "base/failure.h"
#include "os/broken_pipe_guard.h"
#include "os/monotonic_clock.h"

extern char** environ;

namespace pennywardston {

namespace {

// How much of the command's output is kept to find its last line.
constexpr std::size_t kKeptOutput = 4096;
// Signals the command starts with at their default action, whatever this program does with them.
constexpr int kDefaultSignals[] = {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD};
// While the command has closed both pipes but not yet exited, how often to look for its end.
constexpr int kExitPollMilliseconds = 20;

class Descriptor {
public:
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }
    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    void reset(int fd) {
        close();
        fd_ = fd;
    }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

bool makePipe(Descriptor& readEnd, Descriptor& writeEnd) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    readEnd.reset(ends[0]);
    writeEnd.reset(ends[1]);
    return true;
}

void setNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// The last line of `output` that holds anything, blanks trimmed.
std::string lastLine(const std::string& output) {
    const std::size_t end = output.find_last_not_of(" \t\r\n");
    if (end == std::string::npos) return {};
    const std::size_t newline = output.find_last_of("\r\n", end);
    const std::size_t start = output.find_first_not_of(" \t", newline == std::string::npos ? 0 : newline + 1);
    return output.substr(start, end + 1 - start);
}

// Appends what `fd` holds now to `output`, keeping its last kKeptOutput bytes, and tells whether
// anything came; false once the other end is closed (or reading fails).
bool readAvailable(int fd, std::string& output, bool& cameSome) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno == EAGAIN;
        if (got == 0) return false;
        cameSome = true;
        output.append(buffer, static_cast<std::size_t>(got));
        if (output.size() > kKeptOutput) output.erase(0, output.size() - kKeptOutput);
    }
}

// The command started with `input` as its standard input and `output` as its standard output
// and standard error; 0 and the reason when it could not be started.
pid_t spawn(const std::vector<std::string>& words, int input, int output, std::string& whyNot) {
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    // Nothing else of ours reaches the command, close-on-exec or not.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signalNumber : kDefaultSignals) sigaddset(&defaults, signalNumber);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // A session of its own: no controlling terminal, so no way onto the display or the keyboard.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        whyNot = std::strerror(error);
        return 0;
    }
    return pid;
}

}  // namespace

CommandPrinter::CommandPrinter(std::vector<std::string> words) : words_(std::move(words)) {}

void CommandPrinter::beginJob() { job_.clear(); }

void CommandPrinter::write(std::string_view bytes) { job_.append(bytes); }

void CommandPrinter::endJob() {
    deliver(job_);
    job_.clear();
}

void CommandPrinter::abandonJob() noexcept { job_.clear(); }

void CommandPrinter::deliver(const std::string& job) {
    const std::string name = "printer command " + words_.front();
    BrokenPipeGuard brokenPipe;

    Descriptor inputRead, inputWrite, outputRead, outputWrite;
    if (!makePipe(inputRead, inputWrite) || !makePipe(outputRead, outputWrite))
        throw Failure(kPrinterNotReady, name + ": cannot start: " + std::strerror(errno));
    std::string whyNot;
    const pid_t pid = spawn(words_, inputRead.get(), outputWrite.get(), whyNot);
    if (pid == 0) throw Failure(kPrinterNotReady, name + ": cannot start: " + whyNot);
    inputRead.close();
    outputWrite.close();
    setNonBlocking(inputWrite.get());
    setNonBlocking(outputRead.get());

    std::string_view unsent = job;
    if (unsent.empty()) inputWrite.close();
    std::string output;
    int status = 0;
    bool exited = false;
    long long lastSign = monotonicMilliseconds();
    while (!exited) {
        pollfd watched[2];
        nfds_t count = 0;
        if (inputWrite.isOpen()) watched[count++] = {inputWrite.get(), POLLOUT, 0};
        if (outputRead.isOpen()) watched[count++] = {outputRead.get(), POLLIN, 0};
        const int timeout = count == 0 ? kExitPollMilliseconds : 1000;
        const int polled = ::poll(watched, count, timeout);
        if (polled < 0 && errno != EINTR) break;
        bool progress = false;
        for (nfds_t i = 0; polled > 0 && i < count; ++i) {
            if (watched[i].revents == 0) continue;
            if (watched[i].fd == inputWrite.get()) {
                const ssize_t written = ::write(inputWrite.get(), unsent.data(), unsent.size());
                if (written > 0) {
                    unsent.remove_prefix(static_cast<std::size_t>(written));
                    progress = true;
                }
                // All sent, or the command stopped reading (EPIPE): its exit status decides.
                if (unsent.empty() || (written < 0 && errno != EAGAIN && errno != EINTR)) inputWrite.close();
            } else {
                if (!readAvailable(outputRead.get(), output, progress)) outputRead.close();
            }
        }
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            exited = true;
            // What it wrote just before it ended.
            if (outputRead.isOpen()) readAvailable(outputRead.get(), output, progress);
            break;
        }
        if (progress) lastSign = monotonicMilliseconds();
        if (monotonicMilliseconds() - lastSign > kStallSeconds * 1000LL) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            throw Failure(kPrinterNotReady, name + ": neither took the printout nor ended within " +
                                                std::to_string(kStallSeconds) + " seconds");
        }
    }
    if (!exited) {
        const int error = errno;
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        throw Failure(kPrinterFault, name + ": " + std::strerror(error));
    }

    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    std::string reason = WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                                           : "ended by signal " + std::to_string(WTERMSIG(status));
    const std::string said = lastLine(output);
    if (!said.empty()) reason += " (" + said + ")";
    throw Failure(kPrinterFault, name + ": " + reason);
}

}  // namespace pennywardston
