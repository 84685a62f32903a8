#include "console/terminal_session.h"

#include <exception>
#include <iostream>
#include <string>

#include "console/failure.h"

namespace pennywardston {

TerminalSession::TerminalSession(const std::filesystem::path& workingDirectory)
    : printer_(workingDirectory), commands_(workingDirectory), console_(device_, printer_, commands_) {}

// The exit screen is drawn and the program ends without another wait: show what was drawn.
TerminalSession::~TerminalSession() { console_.present(); }

int runOnTerminal(const std::function<void(Console&)>& program) {
    std::string problem;
    try {
        TerminalSession session(std::filesystem::current_path());
        program(session.console());
        return 0;
    } catch (const ProgramEnd& end) {
        return end.status;
    } catch (const std::exception& error) {
        problem = error.what();
    } catch (...) {
        problem = "unexpected end";
    }
    std::cerr << "pennywardston: " << problem << '\n';
    return 1;
}

}  // namespace pennywardston
