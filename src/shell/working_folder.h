// The folder the program works in: the current one, or the FOLDER of the command line entered
// as if the program had been started there (loan files, LIST.DIR, PRINTOUT.TXT and the lock all
// live in it). Only main calls this: it changes the process's current directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pennywardston {

// Enters `folder` (none: stays where it is) and returns the absolute path of the working folder.
// A folder that does not exist, is not a folder or cannot be entered is a Failure whose text
// names it and the system's reason: "cannot work in /nope: No such file or directory".
std::filesystem::path enterWorkingFolder(const std::optional<std::string>& folder);

}  // namespace pennywardston
