// What the program makes of its command line before it touches the terminal or the folder.
//
//   pennywardston [--printer COMMAND] [FOLDER]              the program on the terminal, in FOLDER
//   pennywardston --export NAME [FOLDER]                    a loan's payments as CSV on standard output
//   pennywardston --schedule NAME [--every FREQUENCY] [--payment AMOUNT] [FOLDER]
//                                                           a loan's future schedule as CSV
//   pennywardston --html NAME [--every FREQUENCY] [--payment AMOUNT] [FOLDER]
//                                                           a loan as a web page with charts
//   pennywardston --import NAME FILE [--dry-run] [--columns SPEC] [--skip COLUMN=TEXT]... [FOLDER]
//                                                           payments appended
//   pennywardston --reconcile NAME FILE [--columns SPEC] [--skip COLUMN=TEXT]... [--from DATE]
//                 [--to DATE] [FOLDER]                      a statement held against a loan
//   pennywardston --year YEAR [NAME [--list]] [FOLDER]      a calendar year's payments per loan
//   pennywardston --payoff NAME DATE [--through DATE] [FOLDER]   what pays a loan off on DATE
//   pennywardston --new NAME --balance AMOUNT --rate RATE --escrow AMOUNT --payment AMOUNT
//                 --date MM/DD/YY [--daily] [FOLDER]        a loan made as the new loan form does
//   pennywardston --check [FOLDER]                          one line per loan file
//   pennywardston -h | --help | -V | --version              answered on standard output, status 0
//
// Options and FOLDER may come in any order, read as GNU programs read them
// (shell/option_scanner.h): "--export=NAME" or "--export NAME", "--exp" for "--export", bundles
// of short options, and "--" before a FOLDER that begins with a dash; -h or -V answers when it
// is reached. FILE, for --import and --reconcile, and DATE, for --payoff, is the first word that
// is no option, FOLDER the next; for --year, NAME comes before FOLDER and may be left out (a
// lone word may then be either: the task tells which). --new's fields are kept as typed, for the
// task to read as the new loan form does. Anything else (an unknown or ambiguous option, a second FOLDER, an option without
// its value or with one it does not take, two tasks at once, an option that does not go with the
// task, a --payment or --columns the tasks could not take) is one line for standard error,
// naming the argument, and status 2. Nothing here does I/O: the caller enters the folder, prints
// the texts and runs the task, so the terminal is never taken over just to answer a question.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/option_scanner.h"
#include "tasks/task_request.h"

namespace pennywardston {

// What the program does: answer at once, run on the terminal, or run the task of
// CommandLineOutcome::kind (one value each, so that tests read which).
enum class CommandLineTask {
    Answer,          // print standardOutput / standardError and end with exitStatus
    RunProgram,      // the full-screen program
    ExportPayments,  // --export
    ExportSchedule,  // --schedule
    CheckFolder,     // --check
    HtmlPage,        // --html
    ImportPayments,  // --import
    Reconcile,       // --reconcile
    YearTotals,      // --year
    Payoff,          // --payoff
    NewLoan,         // --new
};

// The task's own request (its kind set for every task of CommandLineTask but Answer and
// RunProgram), and what only the shell uses.
struct CommandLineOutcome : TaskRequest {
    CommandLineTask task = CommandLineTask::Answer;
    std::optional<std::string> folder;         // none: the current folder
    std::vector<std::string> printerCommand;   // --printer, split on blanks; empty: PRINTOUT.TXT
    int exitStatus = 0;                        // for Answer
    std::string standardOutput;                // for Answer
    std::string standardError;                 // for Answer
};

// The version the program reports, e.g. "3.0".
std::string_view programVersion();

// Every option the command line knows, in the order --help lists them. The usage text, the manual
// page and the shell completions list exactly these (a test holds them to it).
std::span<const OptionSpec> commandLineOptions();

// `arguments` are the command-line arguments after the program name. A pure function: it may be
// called any number of times, from one thread at a time.
CommandLineOutcome readCommandLine(std::span<const std::string_view> arguments);

}  // namespace pennywardston
