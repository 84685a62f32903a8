#include "printers/spool_printer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/failure.h"
#include "base/seconds_text.h"
#include "os/broken_pipe_guard.h"
#include "os/spool_file.h"
#include "os/write_all.h"

namespace pennywardston {

SpoolPrinter::SpoolPrinter(Folder workingFolder, std::chrono::seconds stallLimit)
    : folder_(std::move(workingFolder)), stallLimit_(stallLimit) {}

SpoolPrinter::~SpoolPrinter() { close(); }

void SpoolPrinter::fail(FailureKind kind, const std::string& reason) {
    close();
    throw Failure(kind, std::string(kSpoolName) + ": " + reason);
}

void SpoolPrinter::open() {
    SpoolOpening opening = openSpoolFile(folder_, kSpoolName);
    if (!opening.problem.empty()) fail(FailureKind::PrinterNotReady, opening.problem);
    spool_ = std::move(opening.file);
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
