// The system calls under the loan file and its journal, each going on after short transfers and
// interruptions: positioned reads and writes of whole buffers and of whole records. Failures come
// back as errno values (0 for success) for the caller to name; nothing here throws.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "loan/loan_record.h"

namespace pennywardston {

// Writes all `size` bytes at `offset`; 0, or the errno of the first failure.
int writeAllAt(int descriptor, const std::uint8_t* data, std::size_t size, off_t offset);

// Reads up to `size` bytes at `offset` into `data`, stopping early only at the end of the file;
// the count read, or -1 with errno set.
ssize_t readAllAt(int descriptor, std::uint8_t* data, std::size_t size, off_t offset);

// Record `recordNumber` (1 to 500) of the loan file open on `descriptor`, at its place in the
// file: written whole (0, or the errno of the failure), or read (the count read, short only at
// the end of the file, or -1 with errno set).
int writeRecordAt(int descriptor, int recordNumber, const LoanRecord::Bytes& bytes);
ssize_t readRecordAt(int descriptor, int recordNumber, LoanRecord::Bytes& bytes);

}  // namespace pennywardston
