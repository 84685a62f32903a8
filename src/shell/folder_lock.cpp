/*
 * Takes, hands over and releases an flock on a folder through one open descriptor, which the
 * FolderLock object owns; closing it gives up the lock. When the lock is refused, the folder's
 * device and inode are looked up in the kernel's lock table to name the holder in the message.
 */
#include "shell/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "console/failure.h"

namespace pennywardston {

namespace {

// The process holding an flock on the inode `status` describes, as /proc/locks lists it
// ("1: FLOCK  ADVISORY  WRITE 1234 fd:01:5678 0 EOF", device numbers in hex); 0 when unknown.
long lockHolder(const struct stat& status) {
    // If the table cannot be opened, the first getline fails and the result is 0.
    std::ifstream locks("/proc/locks");
    char wanted[64];
    // Must match the kernel's text exactly: device 8, 1 and inode 5678 give "08:01:5678", with the
    // inode in decimal.
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%llu", major(status.st_dev), minor(status.st_dev),
                  static_cast<unsigned long long>(status.st_ino));
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, type, advisory, mode, pid, inode;
        fields >> number >> type;
        if (type == "->") fields >> type;  // a waiter, listed under the holder
        fields >> advisory >> mode >> pid >> inode;
        // Fields missing from a short line stay empty, so it fails this test too.
        if (type != "FLOCK" || inode != wanted) continue;
        long holder = std::strtol(pid.c_str(), nullptr, 10);
        if (holder > 0) return holder;
    }
    return 0;
}

}  // namespace

FolderLock FolderLock::take(const std::filesystem::path& folder) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) throw Failure(kFileNotFound, folder.string() + ": " + std::strerror(errno));
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved at once, because the calls below may overwrite errno before it is reported.
        const int error = errno;
        struct stat status {};
        FolderBusy busy;
        // The descriptor must still be open here, so this comes before the close.
        if (error == EWOULDBLOCK && ::fstat(descriptor, &status) == 0) busy.holderPid = lockHolder(status);
        ::close(descriptor);
        if (error == EWOULDBLOCK) throw busy;
        throw Failure(kDeviceIoError, folder.string() + ": cannot lock the folder: " + std::strerror(error));
    }
    return FolderLock(descriptor);
}

// Leaving -1 behind keeps the moved-from object's destructor from closing the descriptor now owned
// here.
FolderLock::FolderLock(FolderLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    // Without this test a self-move would close the descriptor and then keep its number.
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

std::string folderBusyMessage(const FolderBusy& busy) {
    std::string message = "another pennywardston is working in this folder";
    if (busy.holderPid > 0) message += " (process " + std::to_string(busy.holderPid) + ")";
    return message;
}

}  // namespace pennywardston
