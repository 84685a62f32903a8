/*
 * Forks a child that takes the folder's lock, and keeps the two processes in step with two pipes.
 * A byte on the first tells the parent that the lock is held; closing the second ends the child's
 * wait.
 */
#include "support/folder_lock_in_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "os/folder.h"
#include "os/folder_lock.h"

namespace pennywardston::testing {

namespace {

constexpr unsigned kWatchdogSeconds = 60;

}  // namespace

FolderLockInChild::FolderLockInChild(const std::filesystem::path& folder) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0) throw std::runtime_error("pipe failed");
    if (::pipe(release) != 0) throw std::runtime_error("pipe failed");
    child_ = ::fork();
    if (child_ < 0) throw std::runtime_error("fork failed");
    if (child_ == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        ::alarm(kWatchdogSeconds);
        char held = '1';
        try {
            // A description of the folder of the child's own, as another program has.
            FolderLock lock = FolderLock::take(Folder::open(folder));
            if (::write(ready[1], &held, 1) != 1) ::_exit(1);
            char ignored;
            while (::read(release[0], &ignored, 1) < 0 && errno == EINTR) {
            }
        } catch (...) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char held = 0;
    ssize_t got;
    while ((got = ::read(ready[0], &held, 1)) < 0 && errno == EINTR) {
    }
    ::close(ready[0]);
    // No byte means the child ended without the lock, which closed the pipe's last write end.
    // letGo is called here because no destructor runs for an object whose constructor throws.
    if (got != 1) {
        letGo();
        throw std::runtime_error("the child could not take the lock on " + folder.string());
    }
}

FolderLockInChild::~FolderLockInChild() { letGo(); }

void FolderLockInChild::letGo() {
    // Closed before the wait below: the child sits in read until end of file, so waiting first
    // would last until its alarm.
    if (release_ >= 0) ::close(release_);
    release_ = -1;
    if (child_ > 0) {
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    child_ = -1;
}

}  // namespace pennywardston::testing
