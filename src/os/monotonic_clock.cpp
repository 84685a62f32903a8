#include "os/monotonic_clock.h"

#include <time.h>

namespace pennywardston {

long long monotonicMilliseconds() {
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace pennywardston
