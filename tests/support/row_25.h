// The program needs only 24 rows: no screen writes row 25. Whole-program tests hold it on every
// screen their run presented, through the virtual device's record of the first that broke it.
#pragma once

#include <gtest/gtest.h>

#include "support/virtual_device.h"

namespace pennywardston::testing {

inline ::testing::AssertionResult row25StayedBlank(const VirtualDevice& device) {
    const auto& breach = device.firstScreenWritingRow25();
    if (!breach) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row 25 was written on this screen:\n" << breach->dump();
}

}  // namespace pennywardston::testing
