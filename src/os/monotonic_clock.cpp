/*
 * Reads the monotonic clock in whole milliseconds and offers it, with the real poll, as the shared
 * system clock.
 */
#include "os/monotonic_clock.h"

#include <time.h>

namespace pennywardston {

long long monotonicMilliseconds() {
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Fractions are cut off: 12 s and 345,678,901 ns give 12,345.
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

namespace {

class SystemClock : public MonotonicClock {
public:
    long long milliseconds() override { return monotonicMilliseconds(); }
    int poll(pollfd* watched, nfds_t count, int timeoutMilliseconds) override {
        return ::poll(watched, count, timeoutMilliseconds);
    }
};

}  // namespace

MonotonicClock& MonotonicClock::system() {
    static SystemClock clock;
    return clock;
}

}  // namespace pennywardston
