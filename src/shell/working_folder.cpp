/*
 * Enters the folder first and only then asks the system for the path, so a relative folder comes
 * back as an absolute one.
 */
#include "shell/working_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "console/failure.h"

namespace pennywardston {

std::filesystem::path enterWorkingFolder(const std::optional<std::string>& folder) {
    if (folder && ::chdir(folder->c_str()) != 0)
        throw Failure(kFileNotFound, "cannot work in " + *folder + ": " + std::strerror(errno));
    // With an error_code no filesystem_error is thrown, so this failure too leaves as a Failure.
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    if (error) throw Failure(kFileNotFound, "cannot work in the current folder: " + error.message());
    return here;
}

}  // namespace pennywardston
