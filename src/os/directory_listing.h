// The listing behind the command "DIR > LIST.DIR": the classic 8.3 form of a folder's entries.
#pragma once

#include <string>

#include "os/folder.h"

namespace pennywardston {

// The listing "DIR" writes: heading lines, one line per entry of `folder` whose name has the 8.3
// shape, sorted by name (byte order), and a total line, each ending in CR LF. Only reads the
// folder; a folder that cannot be read through is a Failure.
std::string directoryListing(const Folder& folder);

}  // namespace pennywardston
