#include "console/terminal_session.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "console/standard_error.h"

namespace pennywardston {

namespace {

constexpr int kExitAfterFailure = 1;

// Called once the session is gone and the terminal is the shell's again.
void tellWhatFailed(std::string_view whatFailed) { std::fputs(standardErrorLine(whatFailed).c_str(), stderr); }

}  // namespace

TerminalSession::TerminalSession(const std::filesystem::path& workingDirectory)
    : printer_(workingDirectory), commands_(workingDirectory), console_(device_, printer_, commands_) {}

// The exit screen is drawn and the program ends without another wait: show what was drawn.
TerminalSession::~TerminalSession() { console_.present(); }

int runOnTerminal(const std::filesystem::path& workingDirectory, const TerminalProgram& program) {
    std::string whatFailed;
    int status = kExitAfterFailure;
    try {
        TerminalSession session(workingDirectory);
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
