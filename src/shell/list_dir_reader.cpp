#include "shell/list_dir_reader.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "console/command_interpreter.h"
#include "loan/loan_listing.h"
#include "os/file_system.h"
#include "os/system_error.h"

namespace pennywardston {

namespace {

constexpr char kListingName[] = "LIST.DIR";

[[noreturn]] void listingFailure(FailureKind kind, const char* reason) {
    throw Failure(kind, std::string(kListingName) + ": " + reason);
}

// The listing's bytes. Only a plain file is read, opened without following a link and without
// waiting, so a name that something else took over in the meantime can neither lead outside the
// folder nor block start-up.
std::string readListingFile(const Folder& folder) {
    FileSystem& files = folder.files();
    std::string bytes;
    try {
        const std::optional<FileStatus> named = files.status(folder, kListingName, false);
        if (!named) listingFailure(FailureKind::FileNotFound, "No such file or directory");
        if (!named->isFile()) listingFailure(FailureKind::BadFileMode, "not a plain file");
        OpenOptions options;
        options.followLinks = false;
        std::unique_ptr<File> file;
        try {
            file = files.open(folder, kListingName, options);
        } catch (const SystemError& error) {
            listingFailure(FailureKind::FileNotFound, error.reason().c_str());
        }
        if (!file->status().isFile()) listingFailure(FailureKind::BadFileMode, "not a plain file");
        std::vector<std::uint8_t> buffer(8192);
        for (off_t at = 0;;) {
            const std::size_t got = file->readAt(buffer, at);
            bytes.append(reinterpret_cast<const char*>(buffer.data()), got);
            if (got < buffer.size()) break;
            at += static_cast<off_t>(got);
        }
    } catch (const SystemError& error) {
        listingFailure(FailureKind::DeviceIo, error.reason().c_str());
    }
    // The first item is read before any test for the end, so an empty listing fails; named here.
    if (bytes.empty()) listingFailure(FailureKind::DeviceIo, "empty");
    return bytes;
}

}  // namespace

LoanDirectory buildLoanDirectory(Console& console) {
    const std::string remove = std::string("DEL ") + kListingName;
    console.runCommand(std::string("DIR > ") + kListingName);
    // From here LIST.DIR exists, and it goes whichever way start-up leaves.
    LoanDirectory directory;
    try {
        directory = readListing(readListingFile(console.workingFolder()));
    } catch (...) {
        // The failure reported is the one that stopped the reading, not a later one of DEL.
        try {
            console.runCommand(remove);
        } catch (const std::exception&) {
        }
        throw;
    }
    console.runCommand(remove);
    return directory;
}

}  // namespace pennywardston
