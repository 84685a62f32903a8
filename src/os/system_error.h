// SystemError: an operating-system call that failed, with its errno and what was being done
// ("cannot work in /home/ann/lons: No such file or directory"). Thrown by the os floor where a
// caller cannot go on; the floors above turn it into the failure the user is told about, naming
// the file as the user knows it and the reason.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>

namespace pennywardston {

class SystemError : public std::runtime_error {
public:
    SystemError(const std::string& doing, int error) : SystemError(doing, error, std::strerror(error)) {}
    // With a reason of its own in place of the system's text for `error` (an injected fault).
    SystemError(const std::string& doing, int error, const std::string& reason)
        : std::runtime_error(doing + ": " + reason), error_(error), reason_(reason) {}
    int error() const { return error_; }
    // The system's reason alone: "No such file or directory".
    const std::string& reason() const { return reason_; }

private:
    int error_;
    std::string reason_;
};

}  // namespace pennywardston
