/*
 * Carries out the folder's operations as system calls relative to one held descriptor. Each
 * operation on a name first passes it through plainName, then copies it into a terminated string
 * for the call and hands back 0 or errno. Opening, by contrast, throws SystemError. Listing and
 * locking need a separate open description, which reopen supplies.
 */
#include "os/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "os/file_system.h"
#include "os/system_error.h"

namespace pennywardston {

namespace {

// One entry of the folder, nothing that could reach outside it.
bool plainName(std::string_view name) {
    // A NUL inside the name would cut it short at c_str(), so the system would act on a different
    // entry than the one asked for.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Reads errno at once, before the callers' temporary strings are destroyed at the end of the full
// expression.
int answer(int result) { return result == 0 ? 0 : errno; }

// Where the system says the folder's descriptor leads; `given` when it cannot say.
std::filesystem::path shownPath(int descriptor, const std::filesystem::path& given) {
    std::error_code error;
    std::filesystem::path shown =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
    if (!error && shown.is_absolute()) return shown;
    if (given.is_absolute()) return given.lexically_normal();
    std::filesystem::path here = std::filesystem::current_path(error);
    // With no answer from /proc, a relative path is joined to the current folder: "loans/../old"
    // opened from "/home" is shown as "/home/old".
    return error ? given : (here / given).lexically_normal();
}

}  // namespace

Folder Folder::open(const std::filesystem::path& path) { return open(path, PosixFileSystem::instance()); }

Folder Folder::open(const std::filesystem::path& path, FileSystem& files) {
    const std::filesystem::path opened = path.empty() ? "." : path;
    int descriptor;
    do {
        descriptor = ::open(opened.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        throw SystemError(path.empty() ? "cannot work in the current folder" : "cannot work in " + path.string(),
                          errno);
    return Folder(std::make_shared<UniqueFd>(descriptor), shownPath(descriptor, opened), files);
}

int Folder::openFile(std::string_view name, int flags, UniqueFd& opened, mode_t mode) const {
    if (!plainName(name)) return EINVAL;
    const std::string entry(name);
    int fd;
    do {
        fd = ::openat(descriptor(), entry.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    // Reached only on success, so a failed open leaves the caller's descriptor as it was.
    opened.reset(fd);
    return 0;
}

int Folder::status(std::string_view name, struct stat& status, bool followLinks) const {
    if (!plainName(name)) return EINVAL;
    return answer(::fstatat(descriptor(), std::string(name).c_str(), &status, followLinks ? 0 : AT_SYMLINK_NOFOLLOW));
}

int Folder::remove(std::string_view name) const {
    if (!plainName(name)) return EINVAL;
    return answer(::unlinkat(descriptor(), std::string(name).c_str(), 0));
}

int Folder::link(std::string_view from, std::string_view to) const {
    if (!plainName(from) || !plainName(to)) return EINVAL;
    return answer(::linkat(descriptor(), std::string(from).c_str(), descriptor(), std::string(to).c_str(), 0));
}

int Folder::renameWithoutReplacing(std::string_view from, std::string_view to) const {
    if (!plainName(from) || !plainName(to)) return EINVAL;
    // The kernel tests for `to` and renames in one step; a separate check beforehand would let
    // another process create `to` in between.
    return answer(::renameat2(descriptor(), std::string(from).c_str(), descriptor(), std::string(to).c_str(),
                              RENAME_NOREPLACE));
}

int Folder::readLink(std::string_view name, std::string& target) const {
    if (!plainName(name)) return EINVAL;
    char buffer[4096];
    const ssize_t length = ::readlinkat(descriptor(), std::string(name).c_str(), buffer, sizeof buffer);
    if (length < 0) return errno;
    // readlinkat writes no terminating NUL, so the length it returns marks the end.
    target.assign(buffer, static_cast<std::size_t>(length));
    return 0;
}

int Folder::names(std::vector<std::string>& names) const {
    UniqueFd listing;
    // Reading entries moves the position of the open description. On the shared descriptor, a
    // second listing would start where the first one stopped.
    if (int error = reopen(listing)) return error;
    DIR* stream = ::fdopendir(listing.get());
    if (stream == nullptr) return errno;
    // Given up only after fdopendir succeeds; on failure `listing` still owns the descriptor. From
    // here closedir closes it.
    listing.release();  // the stream owns it now
    names.clear();
    int error = 0;
    for (;;) {
        // readdir returns null both at the end and on an error, and leaves errno alone at the end,
        // so only a cleared errno tells them apart.
        errno = 0;
        const dirent* entry = ::readdir(stream);
        if (entry == nullptr) {
            error = errno;
            break;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(stream);
    return error;
}

int Folder::sync() const { return answer(::fsync(descriptor())); }

int Folder::reopen(UniqueFd& opened) const {
    int fd;
    do {
        fd = ::openat(descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    opened.reset(fd);
    return 0;
}

}  // namespace pennywardston
