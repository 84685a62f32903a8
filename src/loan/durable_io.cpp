/*
 * Loops over pwrite and pread, advancing by what each call moved, and maps record numbers to
 * offsets on top. The descriptor's own file position is neither used nor moved.
 */
#include "loan/durable_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace pennywardston {

int writeAllAt(int descriptor, const std::uint8_t* data, std::size_t size, off_t offset) {
    while (size > 0) {
        ssize_t written = ::pwrite(descriptor, data, size, offset);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // Zero bytes for a non-empty request sets no errno and could repeat forever, so it counts
        // as an I/O error.
        if (written == 0) return EIO;
        data += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return 0;
}

ssize_t readAllAt(int descriptor, std::uint8_t* data, std::size_t size, off_t offset) {
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = ::pread(descriptor, data + got, size - got, offset + static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

namespace {

// Numbers start at 1: record 1 lies at offset 0, record 3 at 2 * kSize. The number is not
// range-checked here.
off_t offsetOf(int recordNumber) { return static_cast<off_t>(recordNumber - 1) * LoanRecord::kSize; }

}  // namespace

int writeRecordAt(int descriptor, int recordNumber, const LoanRecord::Bytes& bytes) {
    return writeAllAt(descriptor, bytes.data(), bytes.size(), offsetOf(recordNumber));
}

ssize_t readRecordAt(int descriptor, int recordNumber, LoanRecord::Bytes& bytes) {
    return readAllAt(descriptor, bytes.data(), bytes.size(), offsetOf(recordNumber));
}

}  // namespace pennywardston
