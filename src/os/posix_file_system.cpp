// PosixFileSystem: the FileSystem of the machine, on the Folder's raw operations and positioned
// reads and writes that go on after short transfers and interruptions.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "os/file_system.h"
#include "os/system_error.h"

namespace pennywardston {

namespace {

// Widened to 64 bits before multiplying, so the product does not depend on the width of time_t. 3
// s and 25 ns become 3,000,000,025; directoryListing divides by the same factor to get seconds
// back.
std::int64_t nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// Translates the system's structure for both PosixFile::status and PosixFileSystem::status, so
// statuses taken through an open file and by name can be compared field by field. Whatever matches
// none of the tested types, such as a character or block device, becomes Device.
FileStatus fileStatusOf(const struct stat& status) {
    FileStatus file;
    if (S_ISREG(status.st_mode)) file.kind = FileStatus::Kind::File;
    else if (S_ISDIR(status.st_mode)) file.kind = FileStatus::Kind::Folder;
    else if (S_ISLNK(status.st_mode)) file.kind = FileStatus::Kind::Symlink;
    else if (S_ISFIFO(status.st_mode)) file.kind = FileStatus::Kind::Fifo;
    else if (S_ISSOCK(status.st_mode)) file.kind = FileStatus::Kind::Socket;
    else file.kind = FileStatus::Kind::Device;
    file.size = static_cast<std::int64_t>(status.st_size);
    file.device = static_cast<std::uint64_t>(status.st_dev);
    file.inode = static_cast<std::uint64_t>(status.st_ino);
    file.changed = nanoseconds(status.st_ctim);
    file.modified = nanoseconds(status.st_mtim);
    // The mask keeps the set-user-ID, set-group-ID and sticky bits along with the nine access
    // bits, and drops the file type.
    file.permissions = static_cast<std::uint32_t>(status.st_mode & 07777);
    file.owner = static_cast<std::uint32_t>(status.st_uid);
    file.group = static_cast<std::uint32_t>(status.st_gid);
    return file;
}

// Throws SystemError "`doing` NAME" for a failing answer of a raw operation.
void check(int error, const std::string& doing, std::string_view name) {
    if (error != 0) throw SystemError(doing + " " + std::string(name), error);
}

// An open file that works through its descriptor alone. The name serves only for error messages,
// so renaming the entry afterwards does not change which file is read or written.
class PosixFile : public File {
public:
    PosixFile(UniqueFd descriptor, std::string name) : descriptor_(std::move(descriptor)), name_(std::move(name)) {}

    // Continues after each short read from where it stopped. If 10 bytes are asked for and pread
    // gives 6 and then 0, the result is 6; the caller recognises the end of the file by a count
    // below the size of `into`.
    std::size_t readAt(std::span<std::uint8_t> into, off_t offset) override {
        std::size_t got = 0;
        while (got < into.size()) {
            const ssize_t n = ::pread(descriptor_.get(), into.data() + got, into.size() - got, offset + static_cast<off_t>(got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw SystemError("cannot read " + name_, errno);
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        return got;
    }

    // Each round drops the written bytes from the front of `bytes` and moves the offset by the
    // same amount. A failure partway throws, but bytes already written stay in the file.
    void writeAt(std::span<const std::uint8_t> bytes, off_t offset) override {
        while (!bytes.empty()) {
            const ssize_t n = ::pwrite(descriptor_.get(), bytes.data(), bytes.size(), offset);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw SystemError("cannot write " + name_, errno);
            // A write of nothing makes no progress and sets no errno; without this the loop could
            // run forever.
            if (n == 0) throw SystemError("cannot write " + name_, EIO);
            bytes = bytes.subspan(static_cast<std::size_t>(n));
            offset += n;
        }
    }

    void sync() override {
        if (::fsync(descriptor_.get()) != 0) throw SystemError("cannot sync " + name_, errno);
    }

    FileStatus status() override {
        struct stat status {};
        if (::fstat(descriptor_.get(), &status) != 0) throw SystemError("cannot look at " + name_, errno);
        return fileStatusOf(status);
    }

    void setOwner(std::uint32_t owner, std::uint32_t group) override {
        if (::fchown(descriptor_.get(), static_cast<uid_t>(owner), static_cast<gid_t>(group)) != 0)
            throw SystemError("cannot give " + name_ + " its owner", errno);
    }

    void setMode(std::uint32_t mode) override {
        if (::fchmod(descriptor_.get(), static_cast<mode_t>(mode)) != 0) throw SystemError("cannot give " + name_ + " its mode", errno);
    }

    void close() override {
        if (int error = descriptor_.close()) throw SystemError("cannot close " + name_, error);
    }

private:
    UniqueFd descriptor_;
    std::string name_;
};

int flagsOf(const OpenOptions& options) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for its other end, and O_NOCTTY keeps a
    // terminal from becoming the controlling terminal of the process.
    int flags = O_NONBLOCK | O_NOCTTY;
    switch (options.access) {
        case OpenOptions::Access::Read:
            flags |= O_RDONLY;
            break;
        case OpenOptions::Access::Write:
            flags |= O_WRONLY;
            break;
        case OpenOptions::Access::ReadWrite:
            flags |= O_RDWR;
            break;
    }
    if (!options.followLinks || options.createNew) flags |= O_NOFOLLOW;
    // With both flags the existence test and the creation are a single step, and a name already
    // taken gives EEXIST.
    if (options.createNew) flags |= O_CREAT | O_EXCL;
    return flags;
}

}  // namespace

PosixFileSystem& PosixFileSystem::instance() {
    static PosixFileSystem machine;
    return machine;
}

Folder PosixFileSystem::openFolder(const std::filesystem::path& path) { return Folder::open(path, *this); }

std::unique_ptr<File> PosixFileSystem::open(const Folder& folder, std::string_view name, const OpenOptions& options) {
    UniqueFd descriptor;
    check(folder.openFile(name, flagsOf(options), descriptor, options.mode), "cannot open", name);
    return std::make_unique<PosixFile>(std::move(descriptor), std::string(name));
}

// Only ENOENT counts as absence; every other error throws, so a caller such as directoryListing
// can skip a vanished entry without also hiding one it could not examine. When links are followed,
// a symlink whose target does not exist also gives none.
std::optional<FileStatus> PosixFileSystem::status(const Folder& folder, std::string_view name, bool followLinks) {
    struct stat status {};
    const int error = folder.status(name, status, followLinks);
    if (error == ENOENT) return std::nullopt;
    check(error, "cannot look at", name);
    return fileStatusOf(status);
}

void PosixFileSystem::remove(const Folder& folder, std::string_view name) {
    check(folder.remove(name), "cannot remove", name);
}

void PosixFileSystem::link(const Folder& folder, std::string_view from, std::string_view to) {
    check(folder.link(from, to), "cannot link to", to);
}

void PosixFileSystem::renameWithoutReplacing(const Folder& folder, std::string_view from, std::string_view to) {
    check(folder.renameWithoutReplacing(from, to), "cannot rename to", to);
}

std::vector<std::string> PosixFileSystem::names(const Folder& folder) {
    std::vector<std::string> names;
    if (int error = folder.names(names)) throw SystemError("cannot list " + folder.path().string(), error);
    return names;
}

void PosixFileSystem::sync(const Folder& folder) {
    if (int error = folder.sync()) throw SystemError("cannot sync the folder", error);
}

// Locks a fresh description from reopen, since flock belongs to the open description and a second
// taker on the shared one would succeed. The returned descriptor carries the lock, so the caller
// must keep it for as long as the lock is needed.
UniqueFd PosixFileSystem::lock(const Folder& folder) {
    UniqueFd descriptor;
    if (int error = folder.reopen(descriptor)) throw SystemError("cannot open " + folder.path().string(), error);
    while (::flock(descriptor.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // When another holds the lock, LOCK_NB makes this EWOULDBLOCK, the one code
        // FolderLock::take turns into FolderBusy instead of Failure.
        throw SystemError("cannot lock the folder", errno);
    }
    return descriptor;
}

}  // namespace pennywardston
