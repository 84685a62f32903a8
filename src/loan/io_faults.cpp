/*
 * Numbers I/Os from 0, so the scheduled one still uses up its number; on equal numbers the kill
 * wins.
 */
#include "loan/io_faults.h"

#include "console/failure.h"

namespace pennywardston {

void IoFaults::tick() {
    const long number = count_++;
    if (number == killAt_) throw SimulatedKill{};
    if (number == failAt_) throw Failure(kDeviceIoError, "injected failure");
}

}  // namespace pennywardston
