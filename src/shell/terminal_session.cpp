#include "shell/terminal_session.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "base/standard_error.h"
#include "printers/command_printer.h"

namespace pennywardston {

namespace {

constexpr int kExitAfterFailure = 1;

// Called once the session is gone and the terminal is the shell's again.
void tellWhatFailed(std::string_view whatFailed) { std::fputs(standardErrorLine(whatFailed).c_str(), stderr); }

std::unique_ptr<PrinterPort> makePrinter(const Folder& workingFolder,
                                         const std::vector<std::string>& printerCommand, TerminalDevice& device) {
    if (printerCommand.empty()) return std::make_unique<SpoolPrinter>(workingFolder);
    // A signal while the program waits on the command ends it as at any other wait.
    return std::make_unique<CommandPrinter>(printerCommand, [&device] { device.endOnSignal(); });
}

}  // namespace

TerminalSession::TerminalSession(const Folder& workingFolder,
                                 const std::vector<std::string>& printerCommand, TerminalColours colours)
    : device_(colours),
      printer_(makePrinter(workingFolder, printerCommand, device_)),
      commands_(workingFolder),
      console_(device_, *printer_, commands_) {}

// The exit screen is drawn and the program ends without another wait: show what was drawn.
TerminalSession::~TerminalSession() { console_.present(); }

int runOnTerminal(const Folder& workingFolder, const TerminalProgram& program,
                  const std::vector<std::string>& printerCommand, TerminalColours colours) {
    std::string whatFailed;
    int status = kExitAfterFailure;
    try {
        TerminalSession session(workingFolder, printerCommand, colours);
        status = program(session.console(), whatFailed);
    } catch (const std::exception& error) {
        tellWhatFailed(error.what());
        return kExitAfterFailure;
    } catch (...) {
        tellWhatFailed("unexpected end");
        return kExitAfterFailure;
    }
    if (!whatFailed.empty()) tellWhatFailed(whatFailed);
    return status;
}

}  // namespace pennywardston
