// The printer of the real program without --printer: the spool file PRINTOUT.TXT in the working
// directory, or whatever that name leads to (a symlink to a file or to a printer device is
// followed; a FIFO feeds the program that reads it, e.g. `mkfifo PRINTOUT.TXT; lp < PRINTOUT.TXT &`).
//
// The spool never leads outside the folder to something new: a symlink is followed only to
// something that exists, and a dangling one is Failure 24 (not ready) naming where it points;
// where nothing has the name, PRINTOUT.TXT is created as a file of its own (mode 0644).
//
// The spool is opened at the first piece of a job and kept open to the job's end, so a FIFO's
// reader receives the whole printout and then end-of-file. Opening never blocks: a FIFO with no
// reader, or anything else that would make the open wait, is 24 at once. After a failure the
// spool is closed, so the retry opens it again. A piece delivers all its bytes or none: a write
// that fails part way cuts a plain file back to its size before the piece and is Failure 25
// (fault); a FIFO or device that takes nothing for the stall limit (kStalledWriteSeconds) is 24;
// a reader that goes away mid-printout is 25, never SIGPIPE. A FIFO opened again in the middle
// of a job has a new reader, which would get the job from the failed piece on: the job's bytes
// so far are kept while the spool is a FIFO and sent again first, so every reader that gets the
// end of a job has it whole from its first line. Not copyable.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "console/printer_port.h"
#include "os/folder.h"
#include "os/unique_fd.h"

namespace pennywardston {

class SpoolPrinter : public PrinterPort {
public:
    static constexpr const char* kSpoolName = "PRINTOUT.TXT";
    static constexpr int kStalledWriteSeconds = 10;

    explicit SpoolPrinter(Folder workingFolder,
                          std::chrono::seconds stallLimit = std::chrono::seconds(kStalledWriteSeconds));
    ~SpoolPrinter() override;
    SpoolPrinter(const SpoolPrinter&) = delete;
    SpoolPrinter& operator=(const SpoolPrinter&) = delete;

    void beginJob() override;
    void write(std::string_view bytes) override;
    void endJob() override;
    void abandonJob() noexcept override;

    // True from the first piece of a job to its end.
    bool isOpen() const { return spool_.valid(); }

private:
    void open();
    // Fails with 24 when PRINTOUT.TXT is a symlink to nothing; returns otherwise.
    void close() noexcept;
    [[noreturn]] void fail(FailureKind kind, const std::string& reason);

    Folder folder_;
    std::chrono::seconds stallLimit_;
    UniqueFd spool_;
    bool fifo_ = false;
    bool inJob_ = false;
    std::string jobSoFar_;  // what the job sent, while the spool is a FIFO
};

}  // namespace pennywardston
