#include "os/broken_pipe_guard.h"

#include <pthread.h>
#include <time.h>

namespace pennywardston {

namespace {

sigset_t brokenPipe() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

bool brokenPipePending() {
    sigset_t pending;
    sigemptyset(&pending);
    return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

BrokenPipeGuard::BrokenPipeGuard() {
    const sigset_t set = brokenPipe();
    pthread_sigmask(SIG_BLOCK, &set, &saved_);
    pendingBefore_ = brokenPipePending();
}

BrokenPipeGuard::~BrokenPipeGuard() {
    if (!pendingBefore_ && brokenPipePending()) {
        const sigset_t set = brokenPipe();
        const timespec now{0, 0};
        sigtimedwait(&set, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

}  // namespace pennywardston
