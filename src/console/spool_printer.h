// The printer of the real program: the spool file PRINTOUT.TXT in the working directory.
//
// Every write opens the file for appending, writes all its bytes and closes it again, so the
// spool is complete on disk after each print operation and another program may pick it up at
// any time. A write delivers all its bytes or none: a file that cannot be opened is Failure 24
// (not ready), and a write that fails part way cuts the file back to its size before the write
// and is Failure 25 (fault), so the retry after the printer message never doubles a line.
#pragma once

#include <filesystem>
#include <string_view>

#include "console/printer_port.h"

namespace pennywardston {

class SpoolPrinter : public PrinterPort {
public:
    static constexpr const char* kSpoolName = "PRINTOUT.TXT";

    explicit SpoolPrinter(const std::filesystem::path& workingDirectory);
    SpoolPrinter(const SpoolPrinter&) = delete;
    SpoolPrinter& operator=(const SpoolPrinter&) = delete;

    void write(std::string_view bytes) override;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace pennywardston
