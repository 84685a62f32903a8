// FolderLock: one program per folder.
//
// The lock is an exclusive flock(2) on the working folder itself, so another path to the same
// folder (a symlink, a bind mount) finds the same lock, and nothing is added to the folder. It
// is held for as long as the FolderLock lives and released by the kernel whenever the process
// ends, SIGKILL included. The descriptor is close-on-exec: a program the printer command starts
// never inherits the lock. Not copyable.
#pragma once

#include <optional>
#include <string>

#include "os/folder.h"
#include "os/unique_fd.h"

namespace pennywardston {

// Thrown by FolderLock::take when another process holds the lock.
struct FolderBusy {
    long holderPid = 0;  // 0 when it cannot be known
};

class FolderLock {
public:
    // Takes the lock on `folder` without waiting, on a description of the folder of its own.
    // Throws FolderBusy when another program holds it, Failure when it cannot be taken.
    static FolderLock take(const Folder& folder);

private:
    explicit FolderLock(UniqueFd descriptor) : descriptor_(std::move(descriptor)) {}
    UniqueFd descriptor_;
};

// What the program says on standard error when it is refused: "another pennywardston is
// working in this folder", with the holder's process id when it is known.
std::string folderBusyMessage(const FolderBusy& busy);

// Who holds the lock on `folder`, found without taking it (in /proc/locks), so that a reader
// taking no lock never stops a program from starting: the holder's process id (0 when it is not
// shown); none when the lock is free or the system does not say.
std::optional<long> folderLockHolder(const Folder& folder);

}  // namespace pennywardston
