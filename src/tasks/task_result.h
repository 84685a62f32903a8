// What a task of the command line that never takes the terminal (--export, --schedule, --html,
// --check, --import and --reconcile) gives its caller to print: texts for standard output and
// standard error and the exit status.
#pragma once

#include <string>

namespace pennywardston {

struct TaskResult {
    int exitStatus = 0;
    std::string standardOutput;
    std::string standardError;  // whole lines, each "pennywardston: ..." and a line end
    // The task changed the folder (an import wrote its payments): a report that then cannot be
    // written must not read as if nothing had been done.
    bool changedFolder = false;
};

}  // namespace pennywardston
