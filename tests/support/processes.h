// Stand-in commands for the tests of what the program runs beside itself, and a wait for what
// such a command leaves behind.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace pennywardston::testing {

// Writes `text` (a shell script, "#!/bin/sh" and all) as the executable file `name` in
// `folder`; its path.
std::filesystem::path writeScript(const TempFolder& folder, const std::string& name, const std::string& text);

// Waits until no process of the process group `group` runs any more, for at most 10 seconds (a
// killed process takes a moment to go); true once none does. A process of the group left a
// zombie counts as ended: one whose parent died before it waits for init to reap it, which
// takes init its own time.
bool groupEnded(pid_t group);

// The state letter of process `pid` (/proc/PID/stat: 'R', 'S', 'T', 'Z' ...); 0 when there is
// no such process.
char processState(pid_t pid);

// The number in the file `path` once the file holds a whole line (a stand-in writes its process
// id there); waits for at most 10 seconds, then 0.
pid_t readPidFile(const std::filesystem::path& path);

}  // namespace pennywardston::testing
