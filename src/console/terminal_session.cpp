#include "console/terminal_session.h"

#include <exception>
#include <cstdio>
#include <string>

#include "console/failure.h"
#include "console/standard_error.h"

namespace pennywardston {

TerminalSession::TerminalSession(const std::filesystem::path& workingDirectory)
    : printer_(workingDirectory), commands_(workingDirectory), console_(device_, printer_, commands_) {}

// The exit screen is drawn and the program ends without another wait: show what was drawn.
TerminalSession::~TerminalSession() { console_.present(); }

int runOnTerminal(const std::filesystem::path& workingDirectory, const std::function<void(Console&)>& program) {
    std::string problem;
    try {
        TerminalSession session(workingDirectory);
        program(session.console());
        return 0;
    } catch (const ProgramEnd& end) {
        return end.status;
    } catch (const std::exception& error) {
        problem = error.what();
    } catch (...) {
        problem = "unexpected end";
    }
    std::fputs(standardErrorLine(problem).c_str(), stderr);
    return 1;
}

}  // namespace pennywardston
