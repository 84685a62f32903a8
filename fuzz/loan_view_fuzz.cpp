// libFuzzer entry for the loan_view harness; the body is shared with the corpus replay test.
#include "reliability/fuzz_harnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pennywardston::fuzzing::loanView(data, size);
    return 0;
}
