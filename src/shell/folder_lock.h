// FolderLock: one program per folder.
//
// The lock is an exclusive flock(2) on the working folder itself, so another path to the same
// folder (a symlink, a bind mount) finds the same lock, and nothing is added to the folder. It
// is held for as long as the FolderLock lives and released by the kernel whenever the process
// ends, SIGKILL included. The descriptor is close-on-exec: a program the printer command starts
// never inherits the lock. Not copyable.
#pragma once

#include <filesystem>
#include <string>

namespace pennywardston {

// Thrown by FolderLock::take when another process holds the lock.
struct FolderBusy {
    long holderPid = 0;  // 0 when it cannot be known
};

class FolderLock {
public:
    // Takes the lock on `folder` without waiting. Throws FolderBusy when another program holds
    // it, Failure when the folder cannot be opened or locked.
    static FolderLock take(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_ = -1;
};

// What the program says on standard error when it is refused: "another pennywardston is
// working in this folder", with the holder's process id when it is known.
std::string folderBusyMessage(const FolderBusy& busy);

}  // namespace pennywardston
