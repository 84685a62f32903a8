// UniqueFd: the one owner of an open file descriptor. Closes it when it goes; close() reports the
// system's answer for a file whose last writes matter. Move-only.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace pennywardston {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) reset(std::exchange(other.fd_, -1));
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    explicit operator bool() const { return valid(); }

    // Gives the descriptor up without closing it.
    int release() { return std::exchange(fd_, -1); }
    // Closes the descriptor held (its result unheard) and holds `fd` instead.
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes the descriptor; 0, or the errno of a close that failed (an NFS write-back, say).
    int close() {
        if (fd_ < 0) return 0;
        const int closing = ::close(std::exchange(fd_, -1));
        return closing == 0 ? 0 : errno;
    }

private:
    int fd_ = -1;
};

}  // namespace pennywardston
