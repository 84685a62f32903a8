// IoFaults: a test's schedule of loan-file I/O failures and kills. Every record read and write,
// flush, creation step and journal step counts one I/O. The I/O numbered `failAt` (from 0)
// throws Failure kDeviceIoError, as a failing device would; the I/O numbered `killAt` throws
// SimulatedKill before it happens, which no part of the program catches, so the files are left
// exactly as a kill at that instant would leave them. Owned by the program context (or a test)
// and handed to every LoanFile it opens; must outlive them. The program itself runs with none.
#pragma once

namespace pennywardston {

// Not a Failure and not a std::exception: it passes every recovery on its way to the test.
struct SimulatedKill {};

class IoFaults {
public:
    void failAt(long ioNumber) { failAt_ = ioNumber; }
    void killAt(long ioNumber) { killAt_ = ioNumber; }
    void clear() { failAt_ = killAt_ = -1; }
    long count() const { return count_; }
    // Counts one I/O; throws when it is the scheduled one.
    void tick();

private:
    long failAt_ = -1;
    long killAt_ = -1;
    long count_ = 0;
};

}  // namespace pennywardston
