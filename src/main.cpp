// pennywardston: the program. Reads its command line first, without touching the terminal;
// opens the folder it is to work in and holds it by its descriptor (the process's current folder
// stays where the user started the program); then either answers on standard output without the
// terminal (--export, --schedule, --check, which only read and take no lock) or runs the
// full-screen program there. Only one program works in a folder at a time: the folder lock is
// taken before the terminal.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/standard_error.h"
#include "console/terminal_session.h"
#include "os/folder.h"
#include "os/folder_lock.h"
#include "shell/command_line.h"
#include "shell/folder_check.h"
#include "shell/loan_export.h"
#include "shell/program.h"
#include "shell/task_result.h"

namespace {

using namespace pennywardston;

int complain(std::string_view message) {
    std::fputs(standardErrorLine(message).c_str(), stderr);
    return 1;
}

// Prints what a task gave; a standard output that cannot take it all is a failure too.
int finish(const std::string& output, const std::string& error, int status) {
    const bool written = std::fwrite(output.data(), 1, output.size(), stdout) == output.size();
    std::fputs(error.c_str(), stderr);
    if (!written || std::fflush(stdout) != 0) {
        if (status == 0) complain("cannot write to standard output");
        return 1;
    }
    return status;
}

int runOnTheTerminal(const Folder& folder, const std::vector<std::string>& printerCommand) {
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
        printerCommand);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLineOutcome commandLine = readCommandLine(arguments);
    if (commandLine.task == CommandLineTask::Answer)
        return finish(commandLine.standardOutput, commandLine.standardError, commandLine.exitStatus);

    std::optional<Folder> opened;
    try {
        opened.emplace(Folder::open(commandLine.folder.value_or("")));
    } catch (const std::exception& failure) {
        return complain(failure.what());
    }
    const Folder& folder = *opened;

    TaskResult result;
    switch (commandLine.task) {
        case CommandLineTask::ExportPayments:
            result = exportLoan(folder, commandLine.loanName, ExportedReport::Payments);
            break;
        case CommandLineTask::ExportSchedule:
            result = exportLoan(folder, commandLine.loanName, ExportedReport::Schedule);
            break;
        case CommandLineTask::CheckFolder:
            result = checkFolder(folder);
            break;
        default:
            return runOnTheTerminal(folder, commandLine.printerCommand);
    }
    return finish(result.standardOutput, result.standardError, result.exitStatus);
}
