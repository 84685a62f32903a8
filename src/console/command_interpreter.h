// The command interpreter: our own, not a shell. It knows exactly the command lines the program
// runs, in its working folder (held by its descriptor, see os/folder.h):
//   "DIR > LIST.DIR"  writes a listing of the directory in the classic 8.3 form into LIST.DIR;
//   "DEL NAME.EXT"    removes that one plain file of the directory (no path, no wildcard).
// Anything else, a listing that cannot be written, or a DEL of a name that is not a plain 8.3
// file name (a path, "..", a wildcard) is a Failure (unknown error). A DEL of a file that is
// already gone does nothing; one that cannot remove the entry (a folder of that name, a folder
// the program may not write) is a Failure "NAME.EXT: cannot delete: <the system's reason>".
//
// LIST.DIR never reaches outside the folder and never blocks: whatever stands under the name is
// removed by its name (a symlink, never its target; a FIFO or a device, never opened), and the
// listing goes into a new file created exclusively, without following links. A LIST.DIR that
// cannot be removed (a directory) or created (a folder the program may not write) is a Failure
// "LIST.DIR: <the system's reason>"; a listing cut short by a failing write is removed again, so
// a failure never leaves a LIST.DIR behind.
#pragma once

#include <string>
#include <string_view>

#include "os/folder.h"

namespace pennywardston {

class CommandInterpreter {
public:
    explicit CommandInterpreter(Folder workingFolder);
    virtual ~CommandInterpreter() = default;

    virtual void run(std::string_view commandLine);

    const Folder& workingFolder() const { return workingFolder_; }

private:
    void writeListing(const std::string& name);
    void deleteFile(std::string_view name);

    Folder workingFolder_;
};

}  // namespace pennywardston
