#include "os/terminal_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>

#include "os/child_process.h"
#include "support/child_process.h"
#include "support/processes.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

// A second signal before the program comes back to act on the first ends it from inside the
// handler: a command it waits on must not be left running.
TEST(TerminalSignals, ASecondSignalEndsTheProcessAndKillsTheRegisteredCommandsGroup) {
    testing::TempFolder folder;
    const std::string outcome = testing::runInChild([&] {
        terminal_signals::install();
        ChildProcess command({"sleep", "1000"});
        std::ofstream(folder / "group") << command.group() << "\n";
        terminal_signals::setChildGroup(command.group());
        ::raise(SIGTERM);
        if (terminal_signals::pending() != SIGTERM) return std::string("the first signal was not only noted");
        ::raise(SIGTERM);
        return std::string("the second signal did not end the process");
    });
    EXPECT_EQ(outcome, "killed by signal " + std::to_string(SIGTERM));
    const pid_t group = testing::readPidFile(folder / "group");
    ASSERT_GT(group, 0);
    EXPECT_TRUE(testing::groupEnded(group)) << "the command outlived the program";
    ::kill(-group, SIGKILL);  // whatever the outcome, nothing is left behind
}

}  // namespace
}  // namespace pennywardston
