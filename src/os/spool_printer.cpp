#include "os/spool_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/failure.h"
#include "os/broken_pipe_guard.h"

namespace pennywardston {

namespace {

enum class WriteOutcome { Written, Stalled, Failed };

// Writes every byte, going on after short writes and interruptions, and waiting for a FIFO or
// device to take more for at most kStalledWriteSeconds at a time.
WriteOutcome writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN) return WriteOutcome::Failed;
            pollfd ready{fd, POLLOUT, 0};
            int polled;
            do {
                polled = ::poll(&ready, 1, SpoolPrinter::kStalledWriteSeconds * 1000);
            } while (polled < 0 && errno == EINTR);
            if (polled == 0) return WriteOutcome::Stalled;
            continue;
        }
        if (written == 0) return WriteOutcome::Failed;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return WriteOutcome::Written;
}

}  // namespace

SpoolPrinter::SpoolPrinter(Folder workingFolder) : folder_(std::move(workingFolder)) {}

SpoolPrinter::~SpoolPrinter() { close(); }

void SpoolPrinter::fail(int code, const std::string& reason) {
    close();
    throw Failure(code, std::string(kSpoolName) + ": " + reason);
}

void SpoolPrinter::open() {
    // O_NONBLOCK: a FIFO without a reader fails at once (ENXIO) instead of waiting for one.
    UniqueFd spool;
    const int error = folder_.openFile(kSpoolName, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY, spool, 0644);
    descriptor_ = spool.release();
    if (descriptor_ < 0) {
        fail(kPrinterNotReady, error == ENXIO ? "a FIFO that nothing reads" : std::strerror(error));
    }
}

void SpoolPrinter::close() noexcept {
    if (descriptor_ >= 0) {
        // The bytes went out with each write; a local file's close reports nothing more.
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

void SpoolPrinter::beginJob() { inJob_ = true; }

void SpoolPrinter::endJob() {
    inJob_ = false;
    close();
}

void SpoolPrinter::abandonJob() noexcept {
    inJob_ = false;
    close();
}

void SpoolPrinter::write(std::string_view bytes) {
    BrokenPipeGuard brokenPipe;
    if (descriptor_ < 0) open();

    // Only a plain file can be cut back; a FIFO takes a piece this small whole or not at all.
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) fail(kPrinterNotReady, std::strerror(errno));
    const bool plainFile = S_ISREG(status.st_mode);
    const off_t sizeBefore = status.st_size;

    const WriteOutcome outcome = writeAll(descriptor_, bytes);
    if (outcome != WriteOutcome::Written) {
        const int error = errno;
        if (plainFile) {
            // Take back whatever part of this piece reached the file: the retry sends it whole.
            while (::ftruncate(descriptor_, sizeBefore) != 0 && errno == EINTR) {
            }
        }
        if (outcome == WriteOutcome::Stalled)
            fail(kPrinterNotReady, "took nothing for " + std::to_string(kStalledWriteSeconds) + " seconds");
        fail(kPrinterFault, error == EPIPE ? "the program reading the FIFO went away" : std::strerror(error));
    }
    if (!inJob_) close();
}

}  // namespace pennywardston
