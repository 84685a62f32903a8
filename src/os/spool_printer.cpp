#include "os/spool_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/failure.h"
#include "base/seconds_text.h"
#include "os/broken_pipe_guard.h"
#include "os/write_all.h"

namespace pennywardston {

namespace {

// Opening for appending that never waits: a FIFO without a reader fails at once (ENXIO).
constexpr int kSpoolOpen = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY;
constexpr mode_t kSpoolMode = 0644;

}  // namespace

SpoolPrinter::SpoolPrinter(Folder workingFolder, std::chrono::seconds stallLimit)
    : folder_(std::move(workingFolder)), stallLimit_(stallLimit) {}

SpoolPrinter::~SpoolPrinter() { close(); }

void SpoolPrinter::fail(FailureKind kind, const std::string& reason) {
    close();
    throw Failure(kind, std::string(kSpoolName) + ": " + reason);
}

void SpoolPrinter::refuseDanglingLink() {
    std::string target;
    if (folder_.readLink(kSpoolName, target) == 0)
        fail(FailureKind::PrinterNotReady, "a symlink to something that does not exist (" + target + ")");
}

void SpoolPrinter::open() {
    UniqueFd spool;
    // What has the name, through a symlink only to something that exists.
    int error = folder_.openFile(kSpoolName, kSpoolOpen, spool);
    if (error == ENOENT) {
        refuseDanglingLink();
        // Nothing has the name: a file of our own, never made through a symlink.
        error = folder_.openFile(kSpoolName, kSpoolOpen | O_CREAT | O_EXCL | O_NOFOLLOW, spool, kSpoolMode);
        // Something took the name meanwhile: that is opened as it is.
        if (error == EEXIST) error = folder_.openFile(kSpoolName, kSpoolOpen, spool);
        if (error == ENOENT) refuseDanglingLink();
    }
    if (error != 0) fail(FailureKind::PrinterNotReady, error == ENXIO ? "a FIFO that nothing reads" : std::strerror(error));
    spool_ = std::move(spool);
}

void SpoolPrinter::close() noexcept {
    // The bytes went out with each write; a local file's close reports nothing more.
    spool_.reset();
}

void SpoolPrinter::beginJob() {
    inJob_ = true;
    jobSoFar_.clear();
}

void SpoolPrinter::endJob() {
    inJob_ = false;
    jobSoFar_.clear();
    close();
}

void SpoolPrinter::abandonJob() noexcept {
    inJob_ = false;
    jobSoFar_.clear();
    close();
}

void SpoolPrinter::write(std::string_view bytes) {
    BrokenPipeGuard brokenPipe;
    const bool opening = !spool_.valid();
    if (opening) open();

    // Only a plain file can be cut back; a FIFO takes a piece this small whole or not at all.
    struct stat status {};
    if (::fstat(spool_.get(), &status) != 0) fail(FailureKind::PrinterNotReady, std::strerror(errno));
    const bool plainFile = S_ISREG(status.st_mode);
    const off_t sizeBefore = status.st_size;
    fifo_ = S_ISFIFO(status.st_mode);
    // Opened in the middle of a job, after a failure: a FIFO's reader now is a new one.
    const std::string_view sentBefore = opening && fifo_ && inJob_ ? std::string_view(jobSoFar_) : std::string_view();

    // A signal that ends the program stops a wait at once: the piece fails, and the program ends.
    const int stallMilliseconds = static_cast<int>(std::chrono::milliseconds(stallLimit_).count());
    WriteOutcome outcome = writeAll(spool_.get(), sentBefore, stallMilliseconds, true);
    if (outcome == WriteOutcome::Written) outcome = writeAll(spool_.get(), bytes, stallMilliseconds, true);
    if (outcome != WriteOutcome::Written) {
        const FailureKind kind = outcome == WriteOutcome::Stalled ? FailureKind::PrinterNotReady : FailureKind::PrinterFault;
        std::string reason = outcome == WriteOutcome::Stalled ? "took nothing for " + secondsText(stallLimit_)
                             : errno == EPIPE                 ? "the program reading the FIFO went away"
                                                              : std::strerror(errno);
        if (plainFile) {
            // Take back whatever part of this piece reached the file: the retry sends it whole.
            int cut;
            do {
                cut = ::ftruncate(spool_.get(), sizeBefore);
            } while (cut != 0 && errno == EINTR);
            if (cut != 0) reason += std::string("; the part written stays: ") + std::strerror(errno);
        }
        fail(kind, reason);
    }
    if (fifo_ && inJob_) jobSoFar_.append(bytes);
    if (!inJob_) close();
}

}  // namespace pennywardston
