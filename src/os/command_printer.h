// The printer of "--printer COMMAND": each job is handed whole to a program on its standard
// input, as `lp -d office` takes a print job.
//
// The command's words are run directly (the first looked up on PATH), never through a shell. It
// runs in a session of its own without a controlling terminal, so it can neither read the
// keyboard nor write on the full-screen display; its standard output and standard error are read
// by the printer and dropped, all but their last line, which goes into the failure's text (and
// so to the line on standard error if the program ends at the printer message). It inherits no
// descriptor but those three: not the folder lock, not a loan file, not the terminal. A command
// that cannot be started is Failure 24 (not ready), as is one that neither takes input nor exits
// for kStallSeconds (it is then killed); one that exits with a failure or dies of a signal is 25
// (fault). A command that stops reading early is judged by its exit status alone. Pieces of a
// job are only gathered, so a write never fails; ending the job runs the command, and ending it
// again after a failure sends the whole job again. Not copyable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/printer_port.h"

namespace pennywardston {

class CommandPrinter : public PrinterPort {
public:
    static constexpr int kStallSeconds = 30;

    // `words` is the command split on blanks, at least one word.
    explicit CommandPrinter(std::vector<std::string> words);
    CommandPrinter(const CommandPrinter&) = delete;
    CommandPrinter& operator=(const CommandPrinter&) = delete;

    void beginJob() override;
    void write(std::string_view bytes) override;
    void endJob() override;
    void abandonJob() noexcept override;

private:
    // Runs the command once with `job` on its standard input; throws 24 or 25.
    void deliver(const std::string& job);

    std::vector<std::string> words_;
    std::string job_;
};

}  // namespace pennywardston
