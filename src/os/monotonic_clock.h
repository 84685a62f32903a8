// Milliseconds on the system's monotonic clock, for the deadlines of waits: a change of the wall
// clock (or midnight) never moves them. Only differences between two readings mean anything.
#pragma once

namespace pennywardston {

long long monotonicMilliseconds();

}  // namespace pennywardston
