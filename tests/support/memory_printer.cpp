#include "support/memory_printer.h"

#include "base/failure.h"

namespace pennywardston {

void MemoryPrinter::failWrite(int writeIndex, int code) {
    failures_.push_back({attempts_ + writeIndex, code});
}

void MemoryPrinter::beginJob() { job_.clear(); }

void MemoryPrinter::write(std::string_view bytes) {
    int attempt = attempts_++;
    for (auto it = failures_.begin(); it != failures_.end(); ++it) {
        if (it->atWrite == attempt) {
            int code = it->code;
            failures_.erase(it);
            throw Failure(code, "scheduled printer failure");
        }
    }
    output_.append(bytes);
    job_.append(bytes);
    ++writes_;
}

void MemoryPrinter::endJob() {
    if (!jobEndFailures_.empty()) {
        int code = jobEndFailures_.front();
        jobEndFailures_.pop_front();
        throw Failure(code, "scheduled printer failure at the end of a job");
    }
    jobs_.push_back(std::move(job_));
    job_.clear();
}

void MemoryPrinter::abandonJob() noexcept {
    job_.clear();
    ++abandoned_;
}

}  // namespace pennywardston
