// The printer for tests: output kept in memory, with failures a test can schedule.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "console/printer_port.h"

namespace pennywardston {

class MemoryPrinter : public PrinterPort {
public:
    void write(std::string_view bytes) override;

    // The `writeIndex`-th write from now (0: the next one) throws Failure `code`; after it the
    // printer works again unless more failures are scheduled.
    void failWrite(int writeIndex, int code);

    const std::string& output() const { return output_; }
    int writes() const { return writes_; }

private:
    struct ScheduledFailure {
        int atWrite;
        int code;
    };
    std::string output_;
    std::deque<ScheduledFailure> failures_;
    int writes_ = 0;     // successful writes
    int attempts_ = 0;   // every write call, failed or not
};

}  // namespace pennywardston
