/*
 * Numbers every write attempt and looks for a failure scheduled under that number; a match throws
 * before any byte is stored.
 */
#include "console/memory_printer.h"

#include "console/failure.h"

namespace pennywardston {

void MemoryPrinter::failWrite(int writeIndex, int code) {
    // After 3 attempts, index 0 schedules number 3, the next write.
    failures_.push_back({attempts_ + writeIndex, code});
}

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
    ++writes_;
}

}  // namespace pennywardston
