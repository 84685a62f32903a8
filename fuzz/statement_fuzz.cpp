// libFuzzer entry for the statement harness; the body is shared with the corpus replay test.
#include "reliability/fuzz_harnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pennywardston::fuzzing::statement(data, size);
    return 0;
}
