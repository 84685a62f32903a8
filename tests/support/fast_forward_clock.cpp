#include "support/fast_forward_clock.h"

#include <stdexcept>
#include <utility>

namespace pennywardston::testing {

namespace {
constexpr long long kLongestHoldMilliseconds = 10 * 1000;
constexpr long long kLongestRunMilliseconds = 60 * 60 * 1000;
}  // namespace

FastForwardClock::FastForwardClock(std::function<bool()> once)
    : once_(std::move(once)), running_(!once_), heldSince_(monotonicMilliseconds()) {}

int FastForwardClock::poll(pollfd* watched, nfds_t count, int timeoutMilliseconds) {
    if (!running_ && once_()) running_ = true;
    if (!running_ && monotonicMilliseconds() - heldSince_ > kLongestHoldMilliseconds) {
        running_ = true;
        throw std::runtime_error("the clock was held for ten seconds: the child never did what the test waits for");
    }
    if (!running_) return ::poll(watched, count, timeoutMilliseconds);
    if (now_ > kLongestRunMilliseconds && !gaveUp_) {
        gaveUp_ = true;
        throw std::runtime_error("the clock ran on for an hour: the wait never ended");
    }
    const int ready = ::poll(watched, count, 0);
    if (ready == 0) now_ += timeoutMilliseconds;
    return ready;
}

}  // namespace pennywardston::testing
