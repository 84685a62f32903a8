// Opening the printer's spool file (PRINTOUT.TXT) of a folder for appending, as a line printer's
// port is opened: never waiting (a FIFO without a reader is refused at once), through a symlink
// only to something that exists, and a file of its own made where nothing has the name, never
// through a symlink. The one opening the file system of loans does not make.
#pragma once

#include <string>
#include <string_view>

#include "os/folder.h"
#include "os/unique_fd.h"

namespace pennywardston {

struct SpoolOpening {
    UniqueFd file;
    // Why it could not be opened ("a FIFO that nothing reads", "a symlink to something that does
    // not exist (TARGET)", the system's reason); "" when it was.
    std::string problem;
};

SpoolOpening openSpoolFile(const Folder& folder, std::string_view name);

}  // namespace pennywardston
