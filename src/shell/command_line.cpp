#include "shell/command_line.h"

#include "base/standard_error.h"

namespace pennywardston {
namespace {

constexpr std::string_view kHelp =
    "usage: pennywardston [--printer COMMAND] [FOLDER]\n"
    "       pennywardston --export NAME [FOLDER]\n"
    "       pennywardston --schedule NAME [FOLDER]\n"
    "       pennywardston --check [FOLDER]\n"
    "       pennywardston -h | --help | -V | --version\n"
    "\n"
    "Keeps the payment history of household loans and answers a borrower's\n"
    "questions: balance, interest paid, payoff month, the cost of a shorter term,\n"
    "a new loan or a refinance. A full-screen program for a colour terminal of at\n"
    "least 80 x 24, driven by single keys: Up and Down move in a menu, Enter\n"
    "chooses, Esc backs out one level and, on the main menu, ends the program.\n"
    "\n"
    "It works on the loan files of the current folder, or of FOLDER when one is\n"
    "given (NAME.MLY for monthly, NAME.DLY for daily interest; at most twenty).\n"
    "Printed reports are appended to PRINTOUT.TXT in that folder, unless --printer\n"
    "is given.\n"
    "\n"
    "  --printer COMMAND  hand each printout whole to COMMAND on its standard\n"
    "                     input, e.g. --printer \"lp -d office\" (split on blanks,\n"
    "                     run without a shell)\n"
    "  --export NAME      write the payments of loan NAME (HOUSE or HOUSE.MLY) as\n"
    "                     CSV on standard output\n"
    "  --schedule NAME    write the future payment schedule of loan NAME as CSV\n"
    "  --check            check every loan file of the folder, one line a loan;\n"
    "                     exit status 1 when one is not whole\n"
    "  -h, --help         show this text and exit\n"
    "  -V, --version      show the version and exit\n"
    "\n"
    "--export, --schedule and --check only read: they write nothing in the folder,\n"
    "take no lock and work while the program runs there. Exit status: 0 when all\n"
    "went well, 1 after a failure, 2 for a bad argument. See pennywardston(1).\n";

CommandLineOutcome usageError(const std::string& what) {
    CommandLineOutcome outcome;
    outcome.exitStatus = 2;
    outcome.standardError = standardErrorLine(what + "; try pennywardston --help");
    return outcome;
}

std::string quoted(std::string_view argument) { return "'" + std::string(argument) + "'"; }

// Words separated by runs of blanks or tabs.
std::vector<std::string> splitOnBlanks(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

const char* taskOption(CommandLineTask task) {
    switch (task) {
        case CommandLineTask::ExportPayments: return "--export";
        case CommandLineTask::ExportSchedule: return "--schedule";
        case CommandLineTask::CheckFolder: return "--check";
        default: return "";
    }
}

}  // namespace

// PENNYWARDSTON_VERSION is the project version, given by the build.
std::string_view programVersion() { return PENNYWARDSTON_VERSION; }

CommandLineOutcome readCommandLine(std::span<const std::string_view> arguments) {
    CommandLineOutcome outcome;
    outcome.task = CommandLineTask::RunProgram;
    bool printerGiven = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "-h" || argument == "--help" || argument == "-V" || argument == "--version") {
            if (arguments.size() > 1) return usageError(std::string(argument) + " takes no other argument");
            CommandLineOutcome answer;
            if (argument == "-h" || argument == "--help") {
                answer.standardOutput = kHelp;
            } else {
                answer.standardOutput = "pennywardston " + std::string(programVersion()) + "\n";
            }
            return answer;
        }
        if (argument == "--export" || argument == "--schedule" || argument == "--check") {
            const CommandLineTask task = argument == "--export"     ? CommandLineTask::ExportPayments
                                         : argument == "--schedule" ? CommandLineTask::ExportSchedule
                                                                    : CommandLineTask::CheckFolder;
            if (outcome.task != CommandLineTask::RunProgram)
                return usageError(std::string(argument) + " does not go with " + taskOption(outcome.task));
            outcome.task = task;
            if (task != CommandLineTask::CheckFolder) {
                if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                    return usageError(std::string(argument) + " needs the name of a loan");
                outcome.loanName = arguments[++i];
            }
            continue;
        }
        if (argument == "--printer") {
            if (printerGiven) return usageError("--printer given twice");
            if (i + 1 >= arguments.size()) return usageError("--printer needs a command");
            outcome.printerCommand = splitOnBlanks(arguments[++i]);
            if (outcome.printerCommand.empty()) return usageError("--printer needs a command");
            printerGiven = true;
            continue;
        }
        if (argument.empty() || argument.front() == '-')
            return usageError("unknown argument " + quoted(argument));
        if (outcome.folder) return usageError("too many arguments: " + quoted(argument) + " after the folder");
        outcome.folder = std::string(argument);
    }

    if (printerGiven && outcome.task != CommandLineTask::RunProgram)
        return usageError(std::string("--printer does not go with ") + taskOption(outcome.task));
    return outcome;
}

}  // namespace pennywardston
