// pennywardston: the program. Reads its command line first, without touching the terminal;
// opens the folder it is to work in (FOLDER, else PENNYWARDSTON_FOLDER, else the current folder:
// shell/program_environment.h) and holds it by its descriptor (the process's current folder
// stays where the user started the program); then either runs a task of the command line, which
// answers on standard output without the terminal (tasks/task_dispatch.h), or runs the
// full-screen program there. Only one program works in a folder at a time: the folder lock is
// taken before the terminal.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/standard_error.h"
#include "shell/terminal_session.h"
#include "os/folder.h"
#include "os/folder_lock.h"
#include "os/system_error.h"
#include "shell/command_line.h"
#include "shell/program.h"
#include "shell/program_environment.h"
#include "tasks/task_dispatch.h"

namespace {

using namespace pennywardston;

int complain(std::string_view message) {
    std::fputs(standardErrorLine(message).c_str(), stderr);
    return 1;
}

int runOnTheTerminal(const Folder& folder, const std::vector<std::string>& printerCommand, TerminalColours colours) {
    std::optional<FolderLock> lock;
    try {
        lock.emplace(FolderLock::take(folder));
    } catch (const FolderBusy& busy) {
        return complain(folderBusyMessage(busy));
    } catch (const std::exception& failure) {
        return complain(failure.what());
    }

    return runOnTerminal(
        folder,
        [](Console& console, std::string& whatFailed) { return runProgram(console, &whatFailed); },
        printerCommand, colours);
}

const char* variable(std::string_view name) { return std::getenv(std::string(name).c_str()); }

int run(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLineOutcome commandLine = readCommandLine(arguments);
    if (commandLine.task == CommandLineTask::Answer) {
        TaskResult answer;
        answer.exitStatus = commandLine.exitStatus;
        answer.standardOutput = commandLine.standardOutput;
        answer.standardError = commandLine.standardError;
        return printTaskResult(answer, stdout, stderr);
    }

    const FolderChoice folder = chooseFolder(commandLine.folder, variable(kFolderVariable));
    std::optional<Folder> opened;
    try {
        opened.emplace(Folder::open(folder.path));
    } catch (const SystemError& failure) {
        return complain(folderRefusal(folder, failure));
    } catch (const std::exception& failure) {
        return complain(failure.what());
    }
    if (commandLine.task == CommandLineTask::RunProgram)
        return runOnTheTerminal(*opened, commandLine.printerCommand, terminalColoursFor(variable(kNoColourVariable)));
    return printTaskResult(runTask(*opened, commandLine), stdout, stderr);
}

}  // namespace

int main(int argc, char** argv) {
    // Memory that runs out is a failure like any other, never an abort: a change under way has
    // been undone or rolled back by then, and the next start finds the loan whole.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        return complain("out of memory");
    }
}
