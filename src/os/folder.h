// Folder: the folder the program works in, held by a descriptor from the moment it is entered,
// and the FileSystem its files are reached through (os/file_system.h).
//
// Every file of the folder (loan files, their journals, LIST.DIR, PRINTOUT.TXT) is reached by its
// plain name, relative to the descriptor (openat and friends): a folder above that cannot be
// searched, or a rename of the folder while the program runs, changes nothing. A name is one
// entry of the folder: one with a slash, or "." or "..", is refused (EINVAL), so no name can lead
// outside it. Copies share the one descriptor, closed when the last copy goes.
//
// The raw operations are the system calls themselves, each returning 0 or the errno of the
// failure; they are private to the os floor: PosixFileSystem is built on them, and so are the
// lock and the spool file's opening (os/spool_file.h), which no test wrapper needs to see.
// Everything above the os floor uses files().
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/unique_fd.h"

namespace pennywardston {

class FileSystem;
struct SpoolOpening;

class Folder {
public:
    // Opens `path` (relative to the current folder, or absolute) as the folder to work in, on the
    // machine's file system. Throws SystemError "cannot work in PATH: reason" (the current folder
    // when `path` is empty).
    static Folder open(const std::filesystem::path& path);
    // Opens it as `open` does, bound to `files`.
    static Folder open(const std::filesystem::path& path, FileSystem& files);

    // The file system the folder's files are reached through; it must outlive the folder.
    FileSystem& files() const { return *files_; }
    // The same folder, its files reached through `files` (a test's wrapper).
    Folder through(FileSystem& files) const { return Folder(descriptor_, path_, files); }

    // The folder's path for messages: where the system says the descriptor leads, else the
    // path it was opened by.
    const std::filesystem::path& path() const { return path_; }

private:
    friend class PosixFileSystem;
    friend class FolderLock;
    friend struct FolderCallsForTests;
    friend SpoolOpening openSpoolFile(const Folder& folder, std::string_view name);
    friend std::optional<long> folderLockHolder(const Folder& folder);

    int descriptor() const { return descriptor_->get(); }

    // openat(2) of `name` with `flags` (O_CLOEXEC always added) and `mode` for a creation.
    int openFile(std::string_view name, int flags, UniqueFd& opened, mode_t mode = 0) const;
    // fstatat(2); a symlink itself unless `followLinks`.
    int status(std::string_view name, struct stat& status, bool followLinks) const;
    // Removes the entry `name` (a file, a link, a FIFO; never a folder).
    int remove(std::string_view name) const;
    // Gives the file `from` a second name `to`; EEXIST when `to` is taken.
    int link(std::string_view from, std::string_view to) const;
    // Renames `from` to `to` unless `to` exists (EEXIST).
    int renameWithoutReplacing(std::string_view from, std::string_view to) const;
    // What the symlink `name` holds.
    int readLink(std::string_view name, std::string& target) const;
    // The names of the folder's entries, without "." and "..", in no order.
    int names(std::vector<std::string>& names) const;
    // fsync(2) of the folder: the names created, renamed or removed in it are durable.
    int sync() const;
    // The folder opened once more, as a description of its own (a lock is held on one).
    int reopen(UniqueFd& opened) const;

    Folder(std::shared_ptr<UniqueFd> descriptor, std::filesystem::path path, FileSystem& files)
        : descriptor_(std::move(descriptor)), path_(std::move(path)), files_(&files) {}

    std::shared_ptr<UniqueFd> descriptor_;
    std::filesystem::path path_;
    FileSystem* files_;
};

}  // namespace pennywardston
