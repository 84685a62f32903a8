#include "os/spool_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace pennywardston {

namespace {

// Opening for appending that never waits: a FIFO without a reader fails at once (ENXIO).
constexpr int kSpoolOpen = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY;
constexpr mode_t kSpoolMode = 0644;

}  // namespace

SpoolOpening openSpoolFile(const Folder& folder, std::string_view name) {
    SpoolOpening opening;
    // The problem of a dangling symlink of the name; "" when there is none.
    auto danglingLink = [](const Folder& folder, std::string_view name) -> std::string {
        std::string target;
        if (folder.readLink(name, target) == 0) return "a symlink to something that does not exist (" + target + ")";
        return {};
    };
    // What has the name, through a symlink only to something that exists.
    int error = folder.openFile(name, kSpoolOpen, opening.file);
    if (error == ENOENT) {
        opening.problem = danglingLink(folder, name);
        if (!opening.problem.empty()) return opening;
        // Nothing has the name: a file of our own, never made through a symlink.
        error = folder.openFile(name, kSpoolOpen | O_CREAT | O_EXCL | O_NOFOLLOW, opening.file, kSpoolMode);
        // Something took the name meanwhile: that is opened as it is.
        if (error == EEXIST) error = folder.openFile(name, kSpoolOpen, opening.file);
        if (error == ENOENT) {
            opening.problem = danglingLink(folder, name);
            if (!opening.problem.empty()) return opening;
        }
    }
    if (error != 0) opening.problem = error == ENXIO ? "a FIFO that nothing reads" : std::strerror(error);
    return opening;
}

}  // namespace pennywardston
