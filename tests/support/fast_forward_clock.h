// A MonotonicClock for the tests of waits with a time limit (the printer command's stall limit,
// a child's grace to end), so that a limit of seconds passes in a few milliseconds.
//
// The clock stands still until `once()` holds: what the test waits for the child to have done
// (started, taken the printout). Until then a wait on it is a real poll with its real timeout,
// so the waiter blocks as it would on the system's clock. From then on a wait looks at its
// descriptors without blocking; when none is ready the clock moves on by the whole timeout, as
// if it had passed with nothing happening. Without `once` it runs from the start.
//
// A clock held for longer than ten real seconds, or run on by more than an hour, throws once
// from poll (the child never did what the test waits for, or the waiter never stops waiting),
// then runs on, so that the waiter's own ending (a child's grace) still passes.
#pragma once

#include <functional>

#include "os/monotonic_clock.h"

namespace pennywardston::testing {

class FastForwardClock : public MonotonicClock {
public:
    explicit FastForwardClock(std::function<bool()> once = {});

    long long milliseconds() override { return now_; }
    int poll(pollfd* watched, nfds_t count, int timeoutMilliseconds) override;

    // How far the clock has moved on since it was made, in milliseconds.
    long long passed() const { return now_; }

private:
    std::function<bool()> once_;
    bool running_;
    bool gaveUp_ = false;
    long long now_ = 0;
    long long heldSince_;
};

}  // namespace pennywardston::testing
