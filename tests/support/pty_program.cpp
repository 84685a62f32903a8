#include "support/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "support/processes.h"

namespace pennywardston::testing {

namespace {

std::string procFile(pid_t pid, const char* name) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/" + name);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The state letter of /proc/PID/stat: R running, S sleeping, Z ended and not yet waited for.
bool isPollCall(long number) {
#ifdef SYS_poll
    if (number == SYS_poll) return true;
#endif
    return number == SYS_ppoll;
}

}  // namespace

PtyProgram::PtyProgram(const Options& options) {
    // The child starts in the folder: a relative path to the program is taken from here.
    const std::string program = std::filesystem::absolute(options.program).string();
    winsize size{};
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.columns);
    started_ = Clock::now();
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
        if (::chdir(options.folder.c_str()) != 0) ::_exit(126);
        ::setenv("TERM", options.terminalType.c_str(), 1);
        ::setenv("LANG", "C.UTF-8", 1);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        // Curses would take these over the terminal's own size.
        ::unsetenv("LINES");
        ::unsetenv("COLUMNS");
        ::execl(program.c_str(), "pennywardston", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Draining reads only what is there; the waits are poll's.
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyProgram::~PtyProgram() {
    if (pid_ > 0 && !ended_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
}

void PtyProgram::send(const std::string& bytes) {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot write to the terminal");
}

long long PtyProgram::bytesRead() const {
    std::istringstream io(procFile(pid_, "io"));
    std::string name;
    long long count = 0;
    while (io >> name >> count)
        if (name == "rchar:") return count;
    throw std::runtime_error("cannot read /proc/" + std::to_string(pid_) + "/io");
}

bool PtyProgram::sleepsInPoll() const {
    if (processState(pid_) != 'S') return false;
    // "running" while on a processor; else the call's number and arguments, in hex after the first.
    std::istringstream call(procFile(pid_, "syscall"));
    std::string number, fds, count, timeout;
    if (call >> number >> fds >> count >> timeout) {
        if (number == "running" || !isPollCall(std::stol(number))) return false;
        // The program's waits for input all have a deadline; a poll without one waits for the
        // terminal to take output (poll's timeout -1, ppoll's null timespec).
        const unsigned long long value = std::stoull(timeout, nullptr, 16);
        return std::stol(number) == SYS_ppoll ? value != 0 : static_cast<int>(value) >= 0;
    }
    // Without /proc/PID/syscall, the kernel function it sleeps in.
    return procFile(pid_, "wchan").find("poll") != std::string::npos;
}

bool PtyProgram::drain(Burst& into) {
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got > 0) {
            into.bytes.append(buffer, static_cast<std::size_t>(got));
            into.lastByte = Clock::now();
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        // EAGAIN: nothing left (a read of the master first waits for what the terminal still
        // passes on to it); EIO or 0: the program's side has closed.
        return got < 0 && errno == EAGAIN;
    }
}

PtyProgram::Burst PtyProgram::sendKey(const std::string& key, int limitMs) {
    const long long before = bytesRead();
    send(key);
    return readUntilWaitingAfter(before + static_cast<long long>(key.size()), limitMs);
}

PtyProgram::Burst PtyProgram::readUntilWaiting(int limitMs) { return readUntilWaitingAfter(0, limitMs); }

PtyProgram::Burst PtyProgram::readUntilWaitingAfter(long long target, int limitMs) {
    Burst burst;
    burst.lastByte = Clock::now();
    const auto limit = burst.lastByte + std::chrono::milliseconds(limitMs);
    for (;;) {
        // Seen waiting after taking the key, the program has written all it will for it; what
        // the master still holds is read once more, and the wait is over when that found nothing.
        const bool waiting = bytesRead() >= target && sleepsInPoll();
        const std::size_t had = burst.bytes.size();
        if (!drain(burst)) throw std::runtime_error("the program ended while handling a key");
        if (waiting && burst.bytes.size() == had) return burst;
        if (Clock::now() > limit)
            throw std::runtime_error("the program did not come back to wait for a key within " +
                                     std::to_string(limitMs) + " ms");
        // Woken by output at once; otherwise the program is looked at again a moment later.
        pollfd fd{master_, POLLIN, 0};
        ::poll(&fd, 1, 1);
    }
}

PtyProgram::Burst PtyProgram::readUntilQuiet(int quietMs, int limitMs) {
    Burst burst;
    burst.lastByte = Clock::now();
    const auto limit = burst.lastByte + std::chrono::milliseconds(limitMs);
    while (Clock::now() < limit) {
        if (!readSome(quietMs, burst.bytes)) break;
        burst.lastByte = Clock::now();
    }
    return burst;
}

PtyProgram::Clock::time_point PtyProgram::readUntil(const std::string& text, int limitMs) {
    const auto limit = Clock::now() + std::chrono::milliseconds(limitMs);
    while (Clock::now() < limit) {
        if (readSome(50, seen_) && seen_.find(text) != std::string::npos) {
            seen_.clear();
            return Clock::now();
        }
    }
    throw std::runtime_error("the program never showed '" + text + "'");
}

double PtyProgram::cpuMs() const {
    std::istringstream schedstat(procFile(pid_, "schedstat"));
    double ns = 0;
    if (schedstat >> ns) return ns / 1e6;
    const std::string all = procFile(pid_, "stat");
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14) ticks += std::stol(field);
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::pair<int, long> PtyProgram::wait() {
    std::string rest;
    const auto limit = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < limit) {
        readSome(20, rest);
        int status = 0;
        rusage usage{};
        const pid_t done = ::wait4(pid_, &status, WNOHANG, &usage);
        if (done == pid_) {
            ended_ = true;
            return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), usage.ru_maxrss};
        }
    }
    throw std::runtime_error("the program did not end");
}

bool PtyProgram::readSome(int timeoutMs, std::string& into) {
    pollfd fd{master_, POLLIN, 0};
    if (::poll(&fd, 1, timeoutMs) <= 0) return false;
    char buffer[8192];
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(got));
    return true;
}

}  // namespace pennywardston::testing
