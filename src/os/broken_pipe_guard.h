// BrokenPipeGuard: while it lives, a write to a pipe or FIFO whose reader has gone fails with
// EPIPE instead of killing the program with SIGPIPE. The spool printer holds one around its
// writes: a FIFO reader that goes away is a printer failure like any other. SIGPIPE is blocked
// for this thread and one raised meanwhile is taken before the old mask comes back, so it is
// never delivered. Not copyable.
#pragma once

#include <signal.h>

namespace pennywardston {

class BrokenPipeGuard {
public:
    BrokenPipeGuard();
    ~BrokenPipeGuard();
    BrokenPipeGuard(const BrokenPipeGuard&) = delete;
    BrokenPipeGuard& operator=(const BrokenPipeGuard&) = delete;

private:
    sigset_t saved_{};
    bool pendingBefore_ = false;
};

}  // namespace pennywardston
