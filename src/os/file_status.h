// FileStatus: what the os floor says of an entry of a folder or an open file, as plain values,
// so that no floor above it handles the system's own status structure. Two statuses of the same
// file taken at two moments are equal when nothing about it moved: its identity, size, change
// and modification times.
#pragma once

#include <cstdint>

namespace pennywardston {

struct FileStatus {
    enum class Kind { File, Folder, Symlink, Fifo, Device, Socket };

    Kind kind = Kind::File;
    std::int64_t size = 0;
    // Which file it is: the device and the inode.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // The change (ctime) and modification (mtime) times, in nanoseconds since the epoch.
    std::int64_t changed = 0;
    std::int64_t modified = 0;
    std::uint32_t permissions = 0;  // the mode's permission bits (0644)
    std::uint32_t owner = 0;
    std::uint32_t group = 0;

    bool isFile() const { return kind == Kind::File; }
    bool isFolder() const { return kind == Kind::Folder; }
    bool sameFileAs(const FileStatus& other) const { return device == other.device && inode == other.inode; }
    bool operator==(const FileStatus&) const = default;
};

}  // namespace pennywardston
