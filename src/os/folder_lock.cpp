#include "os/folder_lock.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "base/failure.h"
#include "os/file_system.h"
#include "os/system_error.h"

namespace pennywardston {

namespace {

// The process holding an flock on the inode `status` describes, as /proc/locks lists it
// ("1: FLOCK  ADVISORY  WRITE 1234 fd:01:5678 0 EOF", device numbers in hex): its id, 0 when the
// line shows none; none when no such lock is listed.
std::optional<long> lockHolder(const struct stat& status) {
    std::ifstream locks("/proc/locks");
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%llu", major(status.st_dev), minor(status.st_dev),
                  static_cast<unsigned long long>(status.st_ino));
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, type, advisory, mode, pid, inode;
        fields >> number >> type;
        if (type == "->") fields >> type;  // a waiter, listed under the holder
        fields >> advisory >> mode >> pid >> inode;
        if (type != "FLOCK" || inode != wanted) continue;
        const long holder = std::strtol(pid.c_str(), nullptr, 10);
        return holder > 0 ? holder : 0;
    }
    return std::nullopt;
}

}  // namespace

std::optional<long> folderLockHolder(const Folder& folder) {
    struct stat status {};
    if (::fstat(folder.descriptor(), &status) != 0) return std::nullopt;
    return lockHolder(status);
}

FolderLock FolderLock::take(const Folder& folder) {
    // A description of its own: a lock is held by an open description, so one taken on the
    // folder's shared descriptor would be the same lock for every taker in this process.
    try {
        return FolderLock(folder.files().lock(folder));
    } catch (const SystemError& error) {
        if (error.error() != EWOULDBLOCK) throw Failure(FailureKind::DeviceIo, folder.path().string() + ": " + error.what());
    }
    FolderBusy busy;
    busy.holderPid = folderLockHolder(folder).value_or(0);
    throw busy;
}

std::string folderBusyMessage(const FolderBusy& busy) {
    std::string message = "another pennywardston is working in this folder";
    if (busy.holderPid > 0) message += " (process " + std::to_string(busy.holderPid) + ")";
    return message;
}

}  // namespace pennywardston
