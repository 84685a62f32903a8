// pennywardston: the program. Runs in the current directory on the real terminal.
#include "console/failure.h"
#include "console/terminal_session.h"
#include "shell/program.h"

int main() {
    return pennywardston::runOnTerminal([](pennywardston::Console& console) {
        // The session turns a ProgramEnd into the exit status.
        int status = pennywardston::runProgram(console);
        if (status != 0) throw pennywardston::ProgramEnd{status};
    });
}
