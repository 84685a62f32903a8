// The printer for tests: output kept in memory, job by job, with failures a test can schedule.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "base/failure.h"
#include "console/printer_port.h"

namespace pennywardston {

class MemoryPrinter : public PrinterPort {
public:
    void beginJob() override;
    void write(std::string_view bytes) override;
    void endJob() override;
    void abandonJob() noexcept override;

    // The `writeIndex`-th write from now (0: the next one) throws a Failure of `kind`; after it the
    // printer works again unless more failures are scheduled.
    void failWrite(int writeIndex, FailureKind kind);
    // The next end of a job throws a Failure of `kind`, keeping the job open as it was.
    void failNextJobEnd(FailureKind kind) { jobEndFailures_.push_back(kind); }

    // Every byte delivered, in order, finished jobs or not.
    const std::string& output() const { return output_; }
    int writes() const { return writes_; }
    // The bytes of each finished job, in the order they ended.
    const std::vector<std::string>& jobs() const { return jobs_; }
    int abandonedJobs() const { return abandoned_; }

private:
    struct ScheduledFailure {
        int atWrite;
        FailureKind kind;
    };
    std::string output_;
    std::string job_;
    std::vector<std::string> jobs_;
    std::deque<ScheduledFailure> failures_;
    std::deque<FailureKind> jobEndFailures_;
    int writes_ = 0;     // successful writes
    int attempts_ = 0;   // every write call, failed or not
    int abandoned_ = 0;
};

}  // namespace pennywardston
