#include "console/command_interpreter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "base/failure.h"
#include "base/short_name.h"
#include "os/directory_listing.h"
#include "os/file_system.h"
#include "os/system_error.h"

namespace pennywardston {

CommandInterpreter::CommandInterpreter(Folder workingFolder) : workingFolder_(std::move(workingFolder)) {}

void CommandInterpreter::run(std::string_view commandLine) {
    if (commandLine == "DIR > LIST.DIR") {
        writeListing("LIST.DIR");
        return;
    }
    if (commandLine.substr(0, 4) == "DEL ") {
        deleteFile(commandLine.substr(4));
        return;
    }
    throw Failure(FailureKind::CommandFailed, "unknown command: " + std::string(commandLine));
}

void CommandInterpreter::writeListing(const std::string& name) {
    FileSystem& files = workingFolder_.files();
    auto failWith = [&name](const SystemError& error) { throw Failure(FailureKind::DeviceIo, name + ": " + error.reason()); };
    // Whatever stands under the name (an old listing, a symlink, a FIFO, a device) is removed by
    // its name: never followed, never opened. A directory of that name cannot be, and stops here.
    try {
        if (files.status(workingFolder_, name, false)) files.remove(workingFolder_, name);
    } catch (const SystemError& error) {
        if (error.code() != SystemError::Code::NotFound) failWith(error);
    }
    const std::string listing = directoryListing(workingFolder_);
    // A fresh file of our own, or none: a name that came back in between is not written through.
    OpenOptions options;
    options.access = OpenOptions::Access::Write;
    options.createNew = true;
    std::unique_ptr<File> file;
    try {
        file = files.open(workingFolder_, name, options);
    } catch (const SystemError& error) {
        failWith(error);
    }
    try {
        file->writeAt(std::span(reinterpret_cast<const std::uint8_t*>(listing.data()), listing.size()), 0);
        file->close();
    } catch (const SystemError& error) {
        // A listing cut short (a full disk) is never left behind.
        file.reset();
        try {
            files.remove(workingFolder_, name);
        } catch (const SystemError&) {
            // The failure that stopped the listing is the one to report.
        }
        failWith(error);
    }
}

void CommandInterpreter::deleteFile(std::string_view name) {
    // Only a plain file name of the working directory: no path, no parent, no wildcard. Such a
    // command line is never one the program means to run, so it is refused loudly.
    ShortName parts;
    if (!splitShortName(name, parts)) throw Failure(FailureKind::BadFileName, "DEL refuses " + std::string(name));
    // A name already gone is nothing to do. Anything else that keeps the entry in the folder (a
    // folder of that name, a folder the program may not write) is a Failure naming it: the loan
    // list must not drop a loan whose file is still there.
    FileSystem& files = workingFolder_.files();
    try {
        files.remove(workingFolder_, name);
    } catch (const SystemError& error) {
        if (error.code() == SystemError::Code::NotFound) return;
        throw Failure(FailureKind::DeviceIo, std::string(name) + ": cannot delete: " + error.reason());
    }
    // Gone for good: a crash now must not bring the file back.
    try {
        files.sync(workingFolder_);
    } catch (const SystemError& error) {
        throw Failure(FailureKind::DeviceIo, std::string(name) + ": cannot delete: " + error.reason());
    }
}

}  // namespace pennywardston
