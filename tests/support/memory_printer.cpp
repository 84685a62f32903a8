/*
 * Keeps printed bytes twice, as one running stream and by job, and throws the failures a test
 * scheduled before the failing call stores anything.
 */
#include "support/memory_printer.h"

#include "base/failure.h"

namespace pennywardston {

void MemoryPrinter::failWrite(int writeIndex, FailureKind kind) {
    // Counted from the attempts so far, failed ones included: after 3 calls, index 0 fails attempt
    // 3, the fourth call.
    failures_.push_back({attempts_ + writeIndex, kind});
}

void MemoryPrinter::beginJob() { job_.clear(); }

void MemoryPrinter::write(std::string_view bytes) {
    int attempt = attempts_++;
    for (auto it = failures_.begin(); it != failures_.end(); ++it) {
        if (it->atWrite == attempt) {
            FailureKind kind = it->kind;
            failures_.erase(it);
            throw Failure(kind, "scheduled printer failure");
        }
    }
    output_.append(bytes);
    job_.append(bytes);
    ++writes_;
}

void MemoryPrinter::endJob() {
    if (!jobEndFailures_.empty()) {
        FailureKind kind = jobEndFailures_.front();
        jobEndFailures_.pop_front();
        throw Failure(kind, "scheduled printer failure at the end of a job");
    }
    jobs_.push_back(std::move(job_));
    // A moved-from string has no promised content.
    job_.clear();
}

void MemoryPrinter::abandonJob() noexcept {
    job_.clear();
    ++abandoned_;
}

}  // namespace pennywardston
