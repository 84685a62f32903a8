// pennywardston: the program. Runs in the current directory on the real terminal; the few
// command-line options are answered first, without touching the terminal. Only one program
// works in a folder at a time: the folder lock is taken before the terminal.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/standard_error.h"
#include "console/terminal_session.h"
#include "shell/command_line.h"
#include "shell/folder_lock.h"
#include "shell/program.h"

namespace {

int complain(std::string_view message) {
    std::fputs(pennywardston::standardErrorLine(message).c_str(), stderr);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const pennywardston::CommandLineOutcome commandLine = pennywardston::readCommandLine(arguments);
    if (!commandLine.runProgram) {
        std::fputs(commandLine.standardOutput.c_str(), stdout);
        std::fputs(commandLine.standardError.c_str(), stderr);
        return std::fflush(stdout) == 0 ? commandLine.exitStatus : 1;
    }

    std::filesystem::path folder;
    std::optional<pennywardston::FolderLock> lock;
    try {
        folder = std::filesystem::current_path();
        lock.emplace(pennywardston::FolderLock::take(folder));
    } catch (const pennywardston::FolderBusy& busy) {
        return complain(pennywardston::folderBusyMessage(busy));
    } catch (const std::exception& failure) {
        return complain(failure.what());
    }

    return pennywardston::runOnTerminal(folder, [](pennywardston::Console& console, std::string& whatFailed) {
        return pennywardston::runProgram(console, nullptr, &whatFailed);
    });
}
