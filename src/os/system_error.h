// SystemError: an operating-system call that failed, with its errno and what was being done
// ("cannot work in /home/ann/lons: No such file or directory"). Thrown by the os floor where a
// caller cannot go on; the floors above turn it into the failure the user is told about.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>

namespace pennywardston {

class SystemError : public std::runtime_error {
public:
    SystemError(const std::string& doing, int error)
        : std::runtime_error(doing + ": " + std::strerror(error)), error_(error) {}
    int error() const { return error_; }

private:
    int error_;
};

}  // namespace pennywardston
