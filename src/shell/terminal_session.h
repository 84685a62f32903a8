// What the real program runs on: the terminal device, the printer (the spool PRINTOUT.TXT, or a
// printer command when one is given) and the command interpreter, all in one working directory,
// and the Console over them.
//
// `runOnTerminal` is the body of a main function: it builds a session in `workingFolder`,
// runs the program on its Console and returns the exit status the program returns. The program
// may name what failed in `whatFailed`; a session that cannot be built, or a program that throws,
// ends with status 1 and what was thrown. That one line goes to standard error once the terminal
// has been given back, so it stays readable in the shell. The screen last drawn is presented
// before the terminal is given back, so it stays visible in the shell afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/command_interpreter.h"
#include "console/console.h"
#include "printers/spool_printer.h"
#include "terminal/terminal_device.h"

namespace pennywardston {

class TerminalSession {
public:
    // `printerCommand`: the words of the printer command; empty for PRINTOUT.TXT.
    explicit TerminalSession(const Folder& workingFolder,
                             const std::vector<std::string>& printerCommand = {},
                             TerminalColours colours = TerminalColours::AsDescribed);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    Console& console() { return console_; }

private:
    TerminalDevice device_;
    std::unique_ptr<PrinterPort> printer_;
    CommandInterpreter commands_;
    Console console_;
};

// Runs on the session's Console; returns the exit status, leaving what failed and why (if
// anything did) in `whatFailed`.
using TerminalProgram = std::function<int(Console& console, std::string& whatFailed)>;

// `printerCommand`: the words of the printer command; empty for PRINTOUT.TXT.
int runOnTerminal(const Folder& workingFolder, const TerminalProgram& program,
                  const std::vector<std::string>& printerCommand = {},
                  TerminalColours colours = TerminalColours::AsDescribed);

}  // namespace pennywardston
