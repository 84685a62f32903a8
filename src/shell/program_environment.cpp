/*
 * Turns the raw values of environment variables into start-up choices, treating an unset variable
 * and an empty one alike, and words the refusal when the chosen folder cannot be opened.
 */
#include "shell/program_environment.h"

namespace pennywardston {

namespace {

bool setAndNotEmpty(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

FolderChoice chooseFolder(const std::optional<std::string>& folderArgument, const char* folderVariable) {
    // Presence alone decides: an empty argument still wins over the variable.
    if (folderArgument) return {*folderArgument, FolderChoice::Source::CommandLine};
    if (setAndNotEmpty(folderVariable)) return {folderVariable, FolderChoice::Source::Environment};
    return {};
}

std::string folderRefusal(const FolderChoice& choice, const SystemError& opening) {
    // Only a folder from the environment needs explaining, since it was not typed on the command
    // line.
    if (choice.source != FolderChoice::Source::Environment) return opening.what();
    return "cannot work in " + choice.path + " (named by " + std::string(kFolderVariable) + "): " + opening.reason();
}

TerminalColours terminalColoursFor(const char* noColour) {
    return setAndNotEmpty(noColour) ? TerminalColours::None : TerminalColours::AsDescribed;
}

}  // namespace pennywardston
