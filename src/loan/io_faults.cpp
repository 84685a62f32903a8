#include "loan/io_faults.h"

#include "console/failure.h"

namespace pennywardston {

void IoFaults::tick() {
    if (count_++ == failAt_) throw Failure(kDeviceIoError, "injected loan file failure");
}

}  // namespace pennywardston
