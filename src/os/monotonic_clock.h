// Milliseconds on the system's monotonic clock, for the deadlines of waits: a change of the wall
// clock (or midnight) never moves them. Only differences between two readings mean anything.
//
// MonotonicClock is that clock as a waiter with a time limit takes it (the printer command's
// stall limit, a child's grace to end): a reading, and poll(2) on it. The program always waits
// on system(), which blocks in poll; a test may hand the waiter a clock of its own, so that a
// limit of seconds passes without the test waiting for it. A clock given to a waiter must
// outlive it.
#pragma once

#include <poll.h>

namespace pennywardston {

long long monotonicMilliseconds();

class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;

    // Milliseconds since a fixed point of this clock.
    virtual long long milliseconds() = 0;
    // poll(2) on `watched`: returns as soon as one is ready, or once `timeoutMilliseconds` (0 or
    // more) of this clock have passed; with no descriptor, a pause. What poll returns.
    virtual int poll(pollfd* watched, nfds_t count, int timeoutMilliseconds) = 0;

    // The system's monotonic clock, the one the program waits on.
    static MonotonicClock& system();
};

}  // namespace pennywardston
