#include "console/spool_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/failure.h"

namespace pennywardston {

namespace {

// Writes every byte, going on after short writes and interruptions; false on the first error.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

SpoolPrinter::SpoolPrinter(const std::filesystem::path& workingDirectory) : path_(workingDirectory / kSpoolName) {}

void SpoolPrinter::write(std::string_view bytes) {
    int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw Failure(kPrinterNotReady, "cannot open " + path_.string());

    // PRINTOUT.TXT may also be a link to a printer device; only a plain file can be cut back.
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        throw Failure(kPrinterNotReady, "cannot open " + path_.string());
    }
    const bool plainFile = S_ISREG(status.st_mode);
    const off_t sizeBefore = status.st_size;

    bool written = writeAll(fd, bytes);
    if (!written && plainFile) {
        // Take back whatever part of this write reached the file: the retry sends it whole.
        while (::ftruncate(fd, sizeBefore) != 0 && errno == EINTR) {
        }
    }
    if (::close(fd) != 0 && written) {
        written = false;
        if (plainFile && ::truncate(path_.c_str(), sizeBefore) != 0) {
            // Nothing more can be done here; the fault is reported either way.
        }
    }
    if (!written) throw Failure(kPrinterFault, "cannot write " + path_.string());
}

}  // namespace pennywardston
