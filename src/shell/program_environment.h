// What the environment changes in how the program starts: the folder it works in when the
// command line names none (PENNYWARDSTON_FOLDER), and whether the terminal's colours are used
// (NO_COLOR, as no-color.org asks of every program). Pure functions of the variables' values as
// getenv(3) gives them (nullptr for a variable that is not set); src/main.cpp reads them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "os/system_error.h"
#include "terminal/terminal_device.h"

namespace pennywardston {

inline constexpr std::string_view kFolderVariable = "PENNYWARDSTON_FOLDER";
inline constexpr std::string_view kNoColourVariable = "NO_COLOR";

// The folder the program and every task work in, and where it comes from.
struct FolderChoice {
    enum class Source { CommandLine, Environment, CurrentFolder };
    std::string path;  // empty: the current folder
    Source source = Source::CurrentFolder;
    bool operator==(const FolderChoice&) const = default;
};

// FOLDER from the command line wins; else PENNYWARDSTON_FOLDER, when it is set and not empty;
// else the current folder.
FolderChoice chooseFolder(const std::optional<std::string>& folderArgument, const char* folderVariable);

// Why the chosen folder cannot be worked in, for standard error, from the failure to open it: the
// environment's folder names the variable ("cannot work in /srv/lons (named by
// PENNYWARDSTON_FOLDER): No such file or directory"), the others are the failure as it is.
std::string folderRefusal(const FolderChoice& choice, const SystemError& opening);

// NO_COLOR set to anything but the empty string: the terminal is drawn on as a terminal without
// colours is (the bright colours in bold, blinking ones blinking); else as it is described.
TerminalColours terminalColoursFor(const char* noColour);

}  // namespace pennywardston
