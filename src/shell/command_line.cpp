#include "shell/command_line.h"

#include "console/standard_error.h"

namespace pennywardston {
namespace {

constexpr std::string_view kUsageLine = "usage: pennywardston [--help | --version]";

constexpr std::string_view kHelp =
    "usage: pennywardston [--help | --version]\n"
    "\n"
    "Keeps the payment history of household loans and answers a borrower's questions:\n"
    "balance, interest paid, payoff month, the cost of a shorter term, a new loan or a\n"
    "refinance. A full-screen program for an 80 x 25 colour terminal, driven by single keys.\n"
    "\n"
    "Run it without arguments in the folder that holds the loan files (NAME.MLY for monthly,\n"
    "NAME.DLY for daily interest; at most twenty). Printed reports are appended to\n"
    "PRINTOUT.TXT in that folder; send it to a printer with: lp PRINTOUT.TXT\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "See pennywardston(1).\n";

CommandLineOutcome usageError(std::string_view argument, bool tooMany) {
    CommandLineOutcome outcome;
    outcome.exitStatus = 2;
    outcome.standardError = "pennywardston: ";
    outcome.standardError += tooMany ? "too many arguments" : "unknown argument '" + printableText(argument) + "'";
    outcome.standardError += "; ";
    outcome.standardError += kUsageLine;
    outcome.standardError += '\n';
    return outcome;
}

}  // namespace

// PENNYWARDSTON_VERSION is the project version, given by the build.
std::string_view programVersion() { return PENNYWARDSTON_VERSION; }

CommandLineOutcome readCommandLine(std::span<const std::string_view> arguments) {
    CommandLineOutcome outcome;
    if (arguments.empty()) {
        outcome.runProgram = true;
        return outcome;
    }
    const std::string_view first = arguments.front();
    const bool known = first == "--help" || first == "--version";
    if (!known) return usageError(first, false);
    if (arguments.size() > 1) return usageError(first, true);
    if (first == "--help") {
        outcome.standardOutput = kHelp;
    } else {
        outcome.standardOutput = "pennywardston ";
        outcome.standardOutput += programVersion();
        outcome.standardOutput += '\n';
    }
    return outcome;
}

}  // namespace pennywardston
