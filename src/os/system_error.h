// SystemError: an operating-system call that failed, with what was being done ("cannot work in
// /home/ann/lons: No such file or directory"), the system's reason, and a small code for the
// failures a caller above the os floor tells apart (a name not found, taken, a link where none
// may be followed, ...), so that no errno travels up. Thrown by the os floor where a caller
// cannot go on; the floors above turn it into the failure the user is told about, naming the file
// as the user knows it and the reason.
#pragma once

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace pennywardston {

class SystemError : public std::runtime_error {
public:
    enum class Code {
        NotFound,      // nothing has the name
        Exists,        // the name is taken
        Loop,          // a symlink where none may be followed
        NoReader,      // a FIFO that nothing reads, or a device without its driver
        Permission,    // not allowed (to give a file away, to link on this file system)
        NotSupported,  // the file system cannot do it
        Busy,          // another holds it (a lock)
        NotAFolder,    // a folder was wanted, and the name (or a folder of its path) is none
        Other,
    };

    SystemError(const std::string& doing, int error) : SystemError(doing, error, std::strerror(error)) {}
    // With a reason of its own in place of the system's text for `error` (an injected fault).
    SystemError(const std::string& doing, int error, const std::string& reason)
        : std::runtime_error(doing + ": " + reason), error_(error), reason_(reason) {}
    // The errno, for the os floor itself.
    int error() const { return error_; }
    Code code() const {
        switch (error_) {
            case ENOENT: return Code::NotFound;
            case EEXIST: return Code::Exists;
            case ELOOP: return Code::Loop;
            case ENXIO: case ENODEV: return Code::NoReader;
            case EPERM: case EACCES: return Code::Permission;
            case EOPNOTSUPP: return Code::NotSupported;
            case EWOULDBLOCK: return Code::Busy;
            case ENOTDIR: return Code::NotAFolder;
            default: return Code::Other;
        }
    }
    // The system's reason alone: "No such file or directory".
    const std::string& reason() const { return reason_; }

private:
    int error_;
    std::string reason_;
};

}  // namespace pennywardston
