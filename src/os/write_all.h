// Writing a whole string to a descriptor that takes it in parts: short writes and interruptions
// go on, and a descriptor that would block (a FIFO, a device, a terminal) is waited for in poll.
#pragma once

#include <string_view>

namespace pennywardston {

enum class WriteOutcome {
    Written,
    Stalled,   // took nothing for the stall limit, or an ending signal came while it waited
    Failed,    // errno says why
};

// `stallMilliseconds`: how long one wait for the descriptor to take more may last (-1: no limit;
// an interruption does not start it again). With `stopOnEndingSignal`, an ending signal noted
// by terminal_signals (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT) ends the wait at once as a stall, so
// that the program can act on it.
WriteOutcome writeAll(int fd, std::string_view bytes, int stallMilliseconds, bool stopOnEndingSignal);

}  // namespace pennywardston
