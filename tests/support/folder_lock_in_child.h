// The lock on a folder held by another process, as another pennywardston working there holds it:
// a child process takes it (os/folder_lock.h) and keeps it until the holder is destroyed. For the
// tests of what a reader says while a change may be under way. Not copyable.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace pennywardston::testing {

class FolderLockInChild {
public:
    // Returns once the child holds the lock; throws std::runtime_error when it cannot take it.
    explicit FolderLockInChild(const std::filesystem::path& folder);
    // The child lets go of the lock and ends; waited for.
    ~FolderLockInChild();
    FolderLockInChild(const FolderLockInChild&) = delete;
    FolderLockInChild& operator=(const FolderLockInChild&) = delete;

    pid_t pid() const { return child_; }

private:
    void letGo();

    pid_t child_ = -1;
    int release_ = -1;  // the child ends when this is closed
};

}  // namespace pennywardston::testing
