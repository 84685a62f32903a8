// IoFaults: a test's schedule of loan-file I/O failures. Every record read and write, flush and
// creation step counts one I/O; the I/O numbered `failAt` (from 0) throws Failure kDeviceIoError.
// Owned by the program context (or a test) and handed to every LoanFile it opens; must outlive
// them. The program itself runs with no schedule.
#pragma once

namespace pennywardston {

class IoFaults {
public:
    void failAt(long ioNumber) { failAt_ = ioNumber; }
    void clear() { failAt_ = -1; }
    long count() const { return count_; }
    // Counts one I/O; throws when it is the scheduled one.
    void tick();

private:
    long failAt_ = -1;
    long count_ = 0;
};

}  // namespace pennywardston
