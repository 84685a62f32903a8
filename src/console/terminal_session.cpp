/*
 * Runs a program against a console built for the length of one call and turns the way it ends into
 * a status: 0 for a normal return, the carried status for ProgramEnd, 1 for other exceptions.
 */
#include "console/terminal_session.h"

#include <exception>
#include <cstdio>
#include <string>

#include "console/command_printer.h"
#include "console/failure.h"
#include "console/standard_error.h"

namespace pennywardston {

namespace {

std::unique_ptr<PrinterPort> makePrinter(const std::filesystem::path& workingDirectory,
                                         const std::vector<std::string>& printerCommand) {
    if (printerCommand.empty()) return std::make_unique<SpoolPrinter>(workingDirectory);
    return std::make_unique<CommandPrinter>(printerCommand);
}

}  // namespace

// Members are built in the order the class declares them, not the order written here; console_
// dereferences printer_, so printer_ must be declared before it.
TerminalSession::TerminalSession(const std::filesystem::path& workingDirectory,
                                 const std::vector<std::string>& printerCommand)
    : printer_(makePrinter(workingDirectory, printerCommand)),
      commands_(workingDirectory),
      console_(device_, *printer_, commands_) {}

// The exit screen is drawn and the program ends without another wait: show what was drawn.
TerminalSession::~TerminalSession() { console_.present(); }

int runOnTerminal(const std::filesystem::path& workingDirectory, const std::function<void(Console&)>& program,
                  const std::vector<std::string>& printerCommand) {
    std::string problem;
    try {
        TerminalSession session(workingDirectory, printerCommand);
        program(session.console());
        return 0;
    } catch (const ProgramEnd& end) {
        return end.status;
    } catch (const std::exception& error) {
        problem = error.what();
    } catch (...) {
        problem = "unexpected end";
    }
    // Unwinding has already destroyed the session, so its last present() cannot draw over this
    // line.
    std::fputs(standardErrorLine(problem).c_str(), stderr);
    return 1;
}

}  // namespace pennywardston
