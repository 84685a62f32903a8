/*
 * Writes a whole byte string to a descriptor, going to poll only when a non-blocking one is full.
 * Partial writes shorten the view from the front until nothing is left. On any other outcome,
 * bytes already taken stay written and their number is not reported.
 */
#include "os/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "os/monotonic_clock.h"
#include "os/terminal_signals.h"

namespace pennywardston {

WriteOutcome writeAll(int fd, std::string_view bytes, int stallMilliseconds, bool stopOnEndingSignal) {
    auto signalled = [stopOnEndingSignal] { return stopOnEndingSignal && terminal_signals::pending() != 0; };
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written == 0) return WriteOutcome::Failed;
        if (errno == EINTR) {
            if (signalled()) return WriteOutcome::Stalled;
            continue;
        }
        if (errno != EAGAIN) return WriteOutcome::Failed;
        // Fixed once per wait, so interruptions do not lengthen it: with a limit of 10000, a
        // signal after 4000 ms leaves 6000.
        const long long deadline = monotonicMilliseconds() + stallMilliseconds;
        for (;;) {
            long long timeout = stallMilliseconds < 0 ? -1 : deadline - monotonicMilliseconds();
            // Poll takes a negative timeout as no limit, so a deadline already past must become 0.
            if (stallMilliseconds >= 0 && timeout < 0) timeout = 0;
            pollfd ready{fd, POLLOUT, 0};
            const int polled = ::poll(&ready, 1, static_cast<int>(timeout));
            if (polled > 0) break;
            if (polled == 0) return WriteOutcome::Stalled;
            if (errno != EINTR) break;   // the write says what is wrong
            if (signalled()) return WriteOutcome::Stalled;
        }
    }
    return WriteOutcome::Written;
}

}  // namespace pennywardston
