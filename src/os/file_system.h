// FileSystem: every file operation of the program's folder that a loan depends on, behind one
// interface, so that tests can put a wrapper around it that counts every call, fails or stops the
// program at any of them, and drops what was not yet on disk as a crash of the machine would
// (tests/support/faulty_file_system.h). PosixFileSystem is the real one.
//
// Everything is relative to a Folder (the descriptor the program holds its folder by) and a plain
// name in it. Every operation either does all it says or throws SystemError naming what it was
// doing; nothing blocks (a FIFO or a device is opened without waiting) and nothing follows a
// symlink where a caller asks it not to. Implementations are used from one thread.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "os/file_status.h"
#include "os/folder.h"
#include "os/unique_fd.h"

namespace pennywardston {

struct OpenOptions {
    enum class Access { Read, Write, ReadWrite };
    Access access = Access::Read;
    // False: a symlink of the name is not followed (the open fails with ELOOP).
    bool followLinks = true;
    // Creates the file, which must not exist yet (never through a symlink), with `mode`.
    bool createNew = false;
    std::uint32_t mode = 0600;
};

// One open file. Reads and writes are positioned and whole: a write writes every byte, a read
// reads as many as asked for or up to the end of the file.
class File {
public:
    virtual ~File() = default;
    virtual std::size_t readAt(std::span<std::uint8_t> into, off_t offset) = 0;
    virtual void writeAt(std::span<const std::uint8_t> bytes, off_t offset) = 0;
    // Makes every write so far durable.
    virtual void sync() = 0;
    virtual FileStatus status() = 0;
    virtual void setOwner(std::uint32_t owner, std::uint32_t group) = 0;
    // The permission bits.
    virtual void setMode(std::uint32_t mode) = 0;
    // Closes the file; a close that fails (the last writes of a network file) throws.
    virtual void close() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Opens `path` (relative to the current folder, or absolute) as a folder to work in, bound to
    // this file system.
    virtual Folder openFolder(const std::filesystem::path& path) = 0;

    virtual std::unique_ptr<File> open(const Folder& folder, std::string_view name, const OpenOptions& options) = 0;
    // What has the name (a symlink itself unless `followLinks`); none when nothing has it.
    virtual std::optional<FileStatus> status(const Folder& folder, std::string_view name, bool followLinks) = 0;
    // Removes the entry `name` (a file, a link, a FIFO; never a folder).
    virtual void remove(const Folder& folder, std::string_view name) = 0;
    // Gives the file `from` a second name `to`; EEXIST when `to` is taken.
    virtual void link(const Folder& folder, std::string_view from, std::string_view to) = 0;
    // Renames `from` to `to` unless `to` exists (EEXIST).
    virtual void renameWithoutReplacing(const Folder& folder, std::string_view from, std::string_view to) = 0;
    // The names of the folder's entries, without "." and "..", in no order.
    virtual std::vector<std::string> names(const Folder& folder) = 0;
    // Makes the names created, renamed or removed in the folder durable.
    virtual void sync(const Folder& folder) = 0;
    // An exclusive lock on the folder, held while the descriptor is; EWOULDBLOCK when another
    // holds it. Never waits.
    virtual UniqueFd lock(const Folder& folder) = 0;
};

// The file system of the machine.
class PosixFileSystem : public FileSystem {
public:
    static PosixFileSystem& instance();

    Folder openFolder(const std::filesystem::path& path) override;
    std::unique_ptr<File> open(const Folder& folder, std::string_view name, const OpenOptions& options) override;
    std::optional<FileStatus> status(const Folder& folder, std::string_view name, bool followLinks) override;
    void remove(const Folder& folder, std::string_view name) override;
    void link(const Folder& folder, std::string_view from, std::string_view to) override;
    void renameWithoutReplacing(const Folder& folder, std::string_view from, std::string_view to) override;
    std::vector<std::string> names(const Folder& folder) override;
    void sync(const Folder& folder) override;
    UniqueFd lock(const Folder& folder) override;
};

}  // namespace pennywardston
