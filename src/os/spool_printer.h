// The printer of the real program without --printer: the spool file PRINTOUT.TXT in the working
// directory, or whatever that name leads to (a symlink to a file or to a printer device is
// followed; a FIFO feeds the program that reads it, e.g. `mkfifo PRINTOUT.TXT; lp < PRINTOUT.TXT &`).
//
// The spool is opened at the first piece of a job and kept open to the job's end, so a FIFO's
// reader receives the whole printout and then end-of-file. Opening never blocks: a FIFO with no
// reader, or anything else that would make the open wait, is Failure 24 (not ready) at once. A
// piece delivers all its bytes or none: a write that fails part way cuts a plain file back to its
// size before the piece and is Failure 25 (fault); a FIFO or device that takes nothing for
// kStalledWriteSeconds is 24. After a failure the spool is closed, so the retry opens it again.
// A reader that goes away mid-printout is 25, never SIGPIPE. Not copyable.
#pragma once

#include <string_view>

#include "base/printer_port.h"
#include "os/folder.h"

namespace pennywardston {

class SpoolPrinter : public PrinterPort {
public:
    static constexpr const char* kSpoolName = "PRINTOUT.TXT";
    static constexpr int kStalledWriteSeconds = 10;

    explicit SpoolPrinter(Folder workingFolder);
    ~SpoolPrinter() override;
    SpoolPrinter(const SpoolPrinter&) = delete;
    SpoolPrinter& operator=(const SpoolPrinter&) = delete;

    void beginJob() override;
    void write(std::string_view bytes) override;
    void endJob() override;
    void abandonJob() noexcept override;

    // True from the first piece of a job to its end.
    bool isOpen() const { return descriptor_ >= 0; }

private:
    void open();
    void close() noexcept;
    [[noreturn]] void fail(int code, const std::string& reason);

    Folder folder_;
    int descriptor_ = -1;
    bool inJob_ = false;
};

}  // namespace pennywardston
