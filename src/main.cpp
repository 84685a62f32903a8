// pennywardston: the program. Runs in the current directory on the real terminal; the few
// command-line options are answered first, without touching the terminal.
#include <cstdio>
#include <string_view>
#include <vector>

#include "console/failure.h"
#include "console/terminal_session.h"
#include "shell/command_line.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const pennywardston::CommandLineOutcome commandLine = pennywardston::readCommandLine(arguments);
    if (!commandLine.runProgram) {
        std::fputs(commandLine.standardOutput.c_str(), stdout);
        std::fputs(commandLine.standardError.c_str(), stderr);
        return std::fflush(stdout) == 0 ? commandLine.exitStatus : 1;
    }
    return pennywardston::runOnTerminal([](pennywardston::Console& console) {
        // The session turns a ProgramEnd into the exit status.
        int status = pennywardston::runProgram(console);
        if (status != 0) throw pennywardston::ProgramEnd{status};
    });
}
