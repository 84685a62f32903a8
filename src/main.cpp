// pennywardston: the program. Reads its command line first, without touching the terminal;
// opens the folder it is to work in and holds it by its descriptor (the process's current folder
// stays where the user started the program); then either answers on standard output without the
// terminal (--export, --schedule, --html, --reconcile and --check only read and take no lock;
// --import writes under the folder lock and the journal, as the screens do) or runs the
// full-screen program there. Only one program works in a folder at a time: the folder lock is
// taken before the terminal.
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/standard_error.h"
#include "console/terminal_session.h"
#include "os/folder.h"
#include "os/folder_lock.h"
#include "os/named_input.h"
#include "shell/command_line.h"
#include "tasks/folder_check.h"
#include "tasks/loan_export.h"
#include "tasks/loan_html.h"
#include "tasks/loan_import.h"
#include "tasks/loan_reconcile.h"
#include "shell/program.h"
#include "tasks/task_result.h"

namespace {

using namespace pennywardston;

int complain(std::string_view message) {
    std::fputs(standardErrorLine(message).c_str(), stderr);
    return 1;
}

// Prints what a task gave; a standard output that cannot take it all is a failure too. When the
// task changed the folder, standard error still says what was done, so that nobody takes the
// failure for a change not made and makes it again.
int finish(const std::string& output, const std::string& error, int status, bool changedFolder = false) {
    const bool written = std::fwrite(output.data(), 1, output.size(), stdout) == output.size();
    std::fwrite(error.data(), 1, error.size(), stderr);
    if (!written || std::fflush(stdout) != 0) {
        if (changedFolder) {
            std::string report = output;
            while (!report.empty() && report.back() == '\n') report.pop_back();
            complain(report + ", but cannot write the report to standard output");
        } else if (status == 0) {
            complain("cannot write to standard output");
        }
        return 1;
    }
    return status;
}

// The import or the reconciliation, on FILE as the user named it: read from where the program was
// started (it never changes folder), or standard input for "-". A FILE that cannot be read is
// refused before the folder is looked at: status 1 for an import (nothing was written), 2 for a
// reconciliation, whose 2 means a file it cannot read.
TaskResult runOnFile(const Folder& folder, const CommandLineOutcome& commandLine) {
    const bool importing = commandLine.task == CommandLineTask::ImportPayments;
    const std::string shownName = commandLine.file == "-" ? "standard input" : commandLine.file;
    std::string contents;
    if (const std::string problem = readNamedInput(commandLine.file, contents); !problem.empty()) {
        TaskResult refused;
        refused.exitStatus = importing ? 1 : 2;
        refused.standardError = standardErrorLine("cannot read " + shownName + ": " + problem);
        return refused;
    }
    if (importing)
        return importPayments(folder, commandLine.loanName, shownName, contents,
                              {commandLine.dryRun, commandLine.columnNames, commandLine.skips});
    return reconcileLoan(folder, commandLine.loanName, shownName, contents,
                         {commandLine.columnNames, commandLine.skips, commandLine.from, commandLine.to});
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

int runTask(int argc, char** argv) {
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
            result = exportLoan(folder, commandLine.loanName, ExportedReport::Schedule, commandLine.payment);
            break;
        case CommandLineTask::HtmlPage:
            result = loanHtml(folder, commandLine.loanName, commandLine.payment);
            break;
        case CommandLineTask::ImportPayments:
        case CommandLineTask::Reconcile:
            result = runOnFile(folder, commandLine);
            break;
        case CommandLineTask::CheckFolder:
            result = checkFolder(folder);
            break;
        default:
            return runOnTheTerminal(folder, commandLine.printerCommand);
    }
    return finish(result.standardOutput, result.standardError, result.exitStatus, result.changedFolder);
}

}  // namespace

int main(int argc, char** argv) {
    // Memory that runs out is a failure like any other, never an abort: a change under way has
    // been undone or rolled back by then, and the next start finds the loan whole.
    try {
        return runTask(argc, argv);
    } catch (const std::bad_alloc&) {
        return complain("out of memory");
    }
}
