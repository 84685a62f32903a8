// The system calls under the loan file and its journal, each going on after short transfers and
// interruptions: positioned reads and writes of whole buffers, and the sync of a file's folder
// that makes a created, renamed or removed name durable. Failures come back as errno values
// (0 for success) for the caller to name; nothing here throws.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace pennywardston {

// Writes all `size` bytes at `offset`; 0, or the errno of the first failure.
int writeAllAt(int descriptor, const std::uint8_t* data, std::size_t size, off_t offset);

// Reads up to `size` bytes at `offset` into `data`, stopping early only at the end of the file;
// the count read, or -1 with errno set.
ssize_t readAllAt(int descriptor, std::uint8_t* data, std::size_t size, off_t offset);

// fsync of the folder that holds `file`; 0, or the errno of the failure.
int syncFolderOf(const std::filesystem::path& file);

}  // namespace pennywardston
