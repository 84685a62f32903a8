#include "os/child_process.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "os/system_error.h"
#include "support/fast_forward_clock.h"
#include "support/processes.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using testing::TempFolder;

// What the command writes on its standard error up to its end (or 10 seconds without a byte).
std::string readToEnd(ChildProcess& command) {
    std::string got;
    char buffer[4096];
    for (;;) {
        pollfd ready{command.errorOutput(), POLLIN, 0};
        if (::poll(&ready, 1, 10000) <= 0) return got + "<no end>";
        const ssize_t n = ::read(command.errorOutput(), buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return got;
        got.append(buffer, static_cast<std::size_t>(n));
    }
}

// One line the command writes on its standard error.
std::string readLine(ChildProcess& command) {
    std::string got;
    char c;
    while (got.empty() || got.back() != '\n') {
        pollfd ready{command.errorOutput(), POLLIN, 0};
        if (::poll(&ready, 1, 10000) <= 0) return got + "<no line>";
        const ssize_t n = ::read(command.errorOutput(), &c, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return got + "<end>";
        got += c;
    }
    got.pop_back();
    return got;
}

// The state letter of /proc/PID/stat ('Z' for a zombie), 0 when there is none.
void waitForEnd(const ChildProcess& command) {
    pollfd ended{command.endWatch(), POLLIN, 0};
    ASSERT_EQ(::poll(&ended, 1, 10000), 1);
    ASSERT_TRUE(command.ended().has_value());
}

// A leader that leaves a process in its group behind, one that ignores SIGTERM (only SIGKILL
// ends it); the leader itself exits at once, waits, or ignores SIGTERM too. The stubborn leader's
// grace passes on a clock of the test's own.
const char* const kLeavesAProcess =
    "#!/bin/sh\n"
    "(trap '' TERM; exec sleep 1000) &\n"
    "echo \"$!\" >&2\n"
    "case \"$1\" in\n"
    "  exits) exit 0 ;;\n"
    "  stubborn) trap '' TERM; exec sleep 1000 ;;\n"
    "  *) exec sleep 1000 ;;\n"
    "esac\n";

TEST(ChildProcess, EndingItEndsItsWholeGroupWhicheverWayTheLeaderIs) {
    TempFolder folder;
    const std::string script = testing::writeScript(folder, "leaves", kLeavesAProcess).string();
    for (const char* leader : {"exits", "waits", "stubborn"}) {
        SCOPED_TRACE(leader);
        const bool stubborn = std::string(leader) == "stubborn";
        testing::FastForwardClock graceClock;
        pid_t group = 0;
        {
            ChildProcess command({script, leader}, stubborn ? graceClock : MonotonicClock::system());
            group = command.group();
            EXPECT_GT(std::stoi(readLine(command)), 0) << "no process left in the group";
            if (std::string(leader) == "exits") {
                waitForEnd(command);
                // Unreaped, so that its group id cannot pass to another group meanwhile.
                EXPECT_EQ(testing::processState(group), 'Z');
            }
        }
        EXPECT_TRUE(testing::groupEnded(group));
        if (stubborn) {
            EXPECT_EQ(graceClock.passed(), ChildProcess::kGraceMilliseconds) << "killed before its grace was over";
        }
        EXPECT_EQ(::waitpid(group, nullptr, WNOHANG), -1) << "the leader was not reaped";
        EXPECT_EQ(errno, ECHILD);
    }
}

TEST(ChildProcess, EndTellsHowTheLeaderEnded) {
    {
        ChildProcess command({"sh", "-c", "exit 3"});
        waitForEnd(command);
        const ChildProcess::Ending ending = command.end();
        EXPECT_FALSE(ending.bySignal);
        EXPECT_EQ(ending.number, 3);
    }
    {
        ChildProcess command({"sleep", "1000"});
        EXPECT_FALSE(command.ended().has_value());
        const ChildProcess::Ending ending = command.end();
        EXPECT_TRUE(ending.bySignal);
        EXPECT_EQ(ending.number, SIGTERM);
    }
}

TEST(ChildProcess, InputWaitingIsWhatTheCommandHasNotRead) {
    ChildProcess command({"head", "-c", "3"});
    ASSERT_EQ(::write(command.input(), "ABCDEFGH", 8), 8);
    waitForEnd(command);
    EXPECT_EQ(command.inputWaiting(), 5u);
}

TEST(ChildProcess, StartsWithOutputToNowhereAndEverySignalAtItsDefault) {
    TempFolder folder;
    const std::string probe = testing::writeScript(folder, "probe",
                                                   "#!/bin/sh\n"
                                                   // Read in a subshell: sh applies a command's
                                                   // redirections to its own descriptors first.
                                                   "out=$(readlink /proc/$$/fd/1)\n"
                                                   "echo \"$out\" >&2\n"
                                                   // Its own mask, as the command got it: the
                                                   // shell's, read while it waits on a child, is
                                                   // the shell's own business.
                                                   "exec grep -E '^Sig(Blk|Ign)' /proc/self/status >&2\n")
                                  .string();
    // What this process ignores and blocks must not reach the command.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction saved {};
    ::sigaction(SIGINT, &ignore, &saved);
    sigset_t blocked, savedMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    ::pthread_sigmask(SIG_BLOCK, &blocked, &savedMask);
    std::string said;
    {
        ChildProcess command({probe});
        ::pthread_sigmask(SIG_SETMASK, &savedMask, nullptr);
        ::sigaction(SIGINT, &saved, nullptr);
        said = readToEnd(command);
    }
    // The C library keeps two real-time signals of its own (32 and 33) ignored across the spawn;
    // every program it starts sets them up again. Signals 1 to 31 are the ones that matter.
    std::istringstream lines(said);
    std::string output, blockedLine, ignoredLine;
    std::getline(lines, output);
    std::getline(lines, blockedLine);
    std::getline(lines, ignoredLine);
    EXPECT_EQ(output, "/dev/null");
    EXPECT_EQ(blockedLine, "SigBlk:\t0000000000000000");
    ASSERT_EQ(ignoredLine.rfind("SigIgn:\t", 0), 0u) << ignoredLine;
    EXPECT_EQ(std::stoull(ignoredLine.substr(8), nullptr, 16) & 0x7fffffffULL, 0u) << ignoredLine;
}

TEST(ChildProcess, ACommandThatCannotStartThrowsWithTheReason) {
    try {
        ChildProcess command({"pennywardston-no-such-command"});
        FAIL() << "it started";
    } catch (const SystemError& error) {
        EXPECT_STREQ(error.what(), "cannot start: No such file or directory");
        EXPECT_EQ(error.error(), ENOENT);
    }
}

}  // namespace
}  // namespace pennywardston
