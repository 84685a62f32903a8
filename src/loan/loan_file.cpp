#include "loan/loan_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#include "console/failure.h"

namespace pennywardston {

namespace {

constexpr int kSearchStep = 10;
constexpr int kLastSearchedRecord = 490;

off_t offsetOf(int recordNumber) { return static_cast<off_t>(recordNumber - 1) * LoanRecord::kSize; }

bool writeAll(int descriptor, const std::uint8_t* data, std::size_t size, off_t offset) {
    while (size > 0) {
        ssize_t written = ::pwrite(descriptor, data, size, offset);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return true;
}

}  // namespace

LoanFile LoanFile::open(const std::filesystem::path& path, IoFaults* faults) { return openWith(path, faults, false); }

LoanFile LoanFile::openForReading(const std::filesystem::path& path) { return openWith(path, nullptr, true); }

LoanFile LoanFile::openWith(const std::filesystem::path& path, IoFaults* faults, bool readOnly) {
    if (faults) faults->tick();
    int descriptor = ::open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (descriptor < 0) throw Failure(kFileNotFound, "cannot open loan file " + path.string());
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != kLoanFileSize) {
        ::close(descriptor);
        throw Failure(kDamagedFile, "loan file is damaged: " + path.string());
    }
    return LoanFile(descriptor, path, faults, readOnly);
}

LoanFile::LoanFile(int descriptor, std::filesystem::path path, IoFaults* faults, bool readOnly)
    : descriptor_(descriptor), path_(std::move(path)), faults_(faults), readOnly_(readOnly) {}

LoanFile::LoanFile(LoanFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      path_(std::move(other.path_)),
      faults_(other.faults_),
      failed_(other.failed_),
      readOnly_(other.readOnly_),
      reads_(other.reads_) {}

LoanFile& LoanFile::operator=(LoanFile&& other) noexcept {
    if (this != &other) {
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        path_ = std::move(other.path_);
        faults_ = other.faults_;
        failed_ = other.failed_;
        readOnly_ = other.readOnly_;
        reads_ = other.reads_;
    }
    return *this;
}

LoanFile::~LoanFile() { close(); }

void LoanFile::close() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

void LoanFile::fail(int code, const char* what) {
    failed_ = true;
    throw Failure(code, std::string(what) + ": " + path_.string());
}

void LoanFile::checkWritable() {
    if (readOnly_) fail(kBadFileMode, "loan file opened for reading only");
    if (failed_) fail(kDeviceIoError, "loan file not written after a failure");
}

void LoanFile::checkRecordNumber(int recordNumber) {
    if (descriptor_ < 0) fail(kBadFileMode, "loan file is not open");
    if (recordNumber < 1 || recordNumber > kLoanRecordCount) fail(kBadRecordNumber, "bad record number");
}

LoanRecord LoanFile::read(int recordNumber) {
    checkRecordNumber(recordNumber);
    try {
        if (faults_) faults_->tick();
    } catch (...) {
        failed_ = true;
        throw;
    }
    LoanRecord::Bytes bytes{};
    ssize_t got;
    do {
        got = ::pread(descriptor_, bytes.data(), bytes.size(), offsetOf(recordNumber));
    } while (got < 0 && errno == EINTR);
    ++reads_;
    if (got != static_cast<ssize_t>(bytes.size())) fail(kDeviceIoError, "short read of loan file");
    return LoanRecord::decode(bytes);
}

void LoanFile::write(int recordNumber, const LoanRecord& record) {
    checkRecordNumber(recordNumber);
    checkWritable();
    try {
        if (faults_) faults_->tick();
    } catch (...) {
        failed_ = true;
        throw;
    }
    LoanRecord::Bytes bytes = record.encode();
    if (!writeAll(descriptor_, bytes.data(), bytes.size(), offsetOf(recordNumber)))
        fail(kDeviceIoError, "cannot write loan file");
}

void LoanFile::flush() {
    if (descriptor_ < 0 || readOnly_) return;
    try {
        if (faults_) faults_->tick();
    } catch (...) {
        failed_ = true;
        throw;
    }
    if (::fsync(descriptor_) != 0) fail(kDeviceIoError, "cannot flush loan file");
}

void LoanFile::writeTogether(const std::vector<std::pair<int, LoanRecord>>& records) {
    for (const auto& [number, record] : records) checkRecordNumber(number);
    checkWritable();
    // Not of the 8.3 shape: never listed, never taken for a loan.
    std::filesystem::path temporary = path_.parent_path() / ("." + path_.filename().string() + ".pw-swap");
    int copy = -1;
    try {
        if (faults_) faults_->tick();
        std::vector<std::uint8_t> image(static_cast<std::size_t>(kLoanFileSize));
        std::size_t got = 0;
        while (got < image.size()) {
            ssize_t n = ::pread(descriptor_, image.data() + got, image.size() - got, static_cast<off_t>(got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw Failure(kDeviceIoError, "short read of loan file");
            got += static_cast<std::size_t>(n);
        }
        for (const auto& [number, record] : records) {
            LoanRecord::Bytes bytes = record.encode();
            std::copy(bytes.begin(), bytes.end(), image.begin() + offsetOf(number));
        }
        struct stat status {};
        mode_t mode = ::fstat(descriptor_, &status) == 0 ? (status.st_mode & 0777) : 0644;
        ::unlink(temporary.c_str());
        copy = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (copy < 0) throw Failure(kDeviceIoError, "cannot create loan file copy");
        if (faults_) faults_->tick();
        if (!writeAll(copy, image.data(), image.size(), 0)) throw Failure(kDeviceIoError, "cannot write loan file copy");
        if (faults_) faults_->tick();
        if (::fsync(copy) != 0) throw Failure(kDeviceIoError, "cannot flush loan file copy");
        if (faults_) faults_->tick();
        if (::rename(temporary.c_str(), path_.c_str()) != 0) throw Failure(kDeviceIoError, "cannot replace loan file");
    } catch (...) {
        failed_ = true;
        if (copy >= 0) ::close(copy);
        ::unlink(temporary.c_str());
        throw;
    }
    ::close(descriptor_);
    descriptor_ = copy;
    int directory = ::open(path_.parent_path().empty() ? "." : path_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
}

int LoanFile::locateStateRecord() {
    int firstEmpty = 0;
    for (int r = kSearchStep; r <= kLastSearchedRecord; r += kSearchStep) {
        if (read(r).monthDay == 0) {
            firstEmpty = r;
            break;
        }
    }
    if (firstEmpty == 0) {
        // 490 payments or more: the state record lies in 491 to 499.
        for (int r = kLastSearchedRecord + 1; r <= kLastPaymentRecord; ++r)
            if (read(r).monthDay == 0) return r;
        fail(kDamagedFile, "loan file holds no state record");
    }
    for (int j = 1; j <= kSearchStep; ++j) {
        int r = firstEmpty - j;
        if (r <= 0) return 1;
        if (read(r).monthDay > 0) return r + 1;
    }
    // Eleven records in a row with month-day 0 or less: the invariant does not hold. The search
    // ends as the step-back rule gives it, at the lowest record it looked at.
    return firstEmpty - kSearchStep;
}

namespace {

// Gives the finished temporary file its loan name, never replacing a file of that name. A hard
// link does it everywhere hard links exist; a filesystem without them gets an exclusive rename.
bool nameWithoutReplacing(const std::filesystem::path& temporary, const std::filesystem::path& path) {
    if (::link(temporary.c_str(), path.c_str()) == 0) return true;
    if (errno == EEXIST) return false;
    return ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
}

}  // namespace

void createLoanFile(const std::filesystem::path& path, const LoanRecord& stateRecord,
                    const LoanRecord& header, IoFaults* faults) {
    // A hidden name that is not of the 8.3 shape: never listed, never taken for a loan.
    std::filesystem::path temporary = path.parent_path() / ("." + path.filename().string() + ".pw-new");
    int descriptor = -1;
    auto discardTemporary = [&] {
        if (descriptor >= 0) ::close(descriptor);
        descriptor = -1;
        ::unlink(temporary.c_str());
    };
    try {
        if (faults) faults->tick();
        // A leftover of an interrupted creation is dropped; O_EXCL then makes sure the writes go
        // to a new file of our own, never through a link or symlink to some other file.
        ::unlink(temporary.c_str());
        descriptor = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (descriptor < 0) throw Failure(kDeviceIoError, "cannot create loan file");
        for (int r = 1; r <= kLoanRecordCount; ++r) {
            LoanRecord record = r == 1 ? stateRecord : (r == kHeaderRecord ? header : LoanRecord{});
            if (faults) faults->tick();
            LoanRecord::Bytes bytes = record.encode();
            if (!writeAll(descriptor, bytes.data(), bytes.size(), offsetOf(r)))
                throw Failure(kDeviceIoError, "cannot write loan file");
        }
        if (faults) faults->tick();
        if (::fsync(descriptor) != 0) throw Failure(kDeviceIoError, "cannot flush loan file");
        if (::close(descriptor) != 0) {
            descriptor = -1;
            throw Failure(kDeviceIoError, "cannot close loan file");
        }
        descriptor = -1;
        if (faults) faults->tick();
        // A loan of that name appearing meanwhile stays as it is.
        if (!nameWithoutReplacing(temporary, path)) throw Failure(kDeviceIoError, "cannot name loan file");
    } catch (const Failure& failure) {
        discardTemporary();
        throw Failure(kDeviceIoError, std::string(failure.what()) + ": " + path.string());
    } catch (...) {
        discardTemporary();
        throw;
    }
    ::unlink(temporary.c_str());
    int directory = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
}

}  // namespace pennywardston
