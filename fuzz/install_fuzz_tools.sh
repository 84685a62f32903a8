#!/usr/bin/env bash
# Makes sure clang++ can build a libFuzzer program, installing what is missing from Debian's
# packages: clang itself when there is none (the distribution's default version), then the
# runtime package that matches the installed clang's major version, whatever it is.
set -euo pipefail

can_link_a_fuzzer() {
    local scratch
    scratch=$(mktemp -d)
    printf '%s\n' 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
        > "$scratch/probe.cpp"
    clang++ -fsanitize=fuzzer,address,undefined "$scratch/probe.cpp" -o "$scratch/probe" >/dev/null 2>&1
    local status=$?
    rm -rf "$scratch"
    return $status
}

if command -v clang++ >/dev/null && can_link_a_fuzzer; then exit 0; fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
if ! command -v clang++ >/dev/null; then apt-get install -y -q clang; fi

major=$(clang++ -dumpversion | cut -d. -f1)
# The fuzzer and sanitizer runtimes: libclang-rt-N-dev, or libclang-common-N-dev for the
# versions that shipped them there.
runtime=libclang-rt-$major-dev
if ! apt-cache show "$runtime" >/dev/null 2>&1; then runtime=libclang-common-$major-dev; fi
apt-get install -y -q "$runtime"

if ! can_link_a_fuzzer; then
    echo "fuzz tools: clang++ $major still cannot link a libFuzzer program after installing $runtime" >&2
    exit 1
fi
