/*
 * Runs a function in a forked child and brings its text back through a pipe, so that limits,
 * dropped privileges or a crash do not touch the test process. Setup errors and exceptions travel
 * as text the same way. If a signal ended the child, a description of that replaces the text.
 */
#include "support/child_process.h"

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace pennywardston::testing {

namespace {

constexpr uid_t kNobody = 65534;
constexpr unsigned kWatchdogSeconds = 60;

// A write may take only part of the text, so this goes on from where it stopped; on an error the
// rest is dropped.
void writeAll(int descriptor, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t written = ::write(descriptor, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        done += static_cast<std::size_t>(written);
    }
}

std::string prepare(const ChildOptions& options) {
    // Zero means no limit. With the signal ignored, a write beyond the limit fails with an error
    // instead of killing the child.
    if (options.fileSizeLimit > 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit: ") + std::strerror(errno);
    }
    if (options.unprivileged && ::geteuid() == 0) {
        // The order matters: after setuid the process may no longer change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            return std::string("cannot drop privileges: ") + std::strerror(errno);
    }
    return {};
}

}  // namespace

std::string runInChild(const std::function<std::string()>& body, ChildOptions options) {
    int channel[2];
    if (::pipe(channel) != 0) return std::string("pipe: ") + std::strerror(errno);
    const pid_t child = ::fork();
    if (child < 0) return std::string("fork: ") + std::strerror(errno);
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(kWatchdogSeconds);
        std::string text = prepare(options);
        if (text.empty()) {
            try {
                text = body();
            } catch (const std::exception& thrown) {
                text = std::string("uncaught: ") + thrown.what();
            } catch (...) {
                text = "uncaught: not a std::exception";
            }
        }
        // The _exit after this skips exit handlers and leaves stdio buffers copied from the parent
        // unflushed, so their output is not repeated.
        writeAll(channel[1], text);
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[4096];
    // Reading comes before waitpid because a child with more text than the pipe holds would block
    // while the parent waited. The loop ends once every write end is closed, hence the close
    // above.
    for (;;) {
        ssize_t got = ::read(channel[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return "blocked: stopped by its alarm";
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return text;
}

}  // namespace pennywardston::testing
