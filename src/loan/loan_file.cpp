#include "loan/loan_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "console/failure.h"
#include "loan/durable_io.h"
#include "loan/loan_journal.h"

namespace pennywardston {

namespace {

constexpr int kSearchStep = 10;
constexpr int kLastSearchedRecord = 490;

std::string nameOf(const std::filesystem::path& path) { return path.filename().string(); }

std::string systemReason() { return std::strerror(errno); }

// Why what has a loan's name is not a loan file; "" when it is one.
std::string notALoanFile(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) return "not a loan file (a folder)";
    if (!S_ISREG(status.st_mode)) return "not a loan file (not a plain file)";
    if (status.st_size != kLoanFileSize)
        return "not a loan file (" + std::to_string(status.st_size) + " bytes; a loan file has " +
               std::to_string(kLoanFileSize) + ")";
    return {};
}

}  // namespace

LoanFile LoanFile::open(const std::filesystem::path& path, IoFaults* faults) { return openWith(path, faults, false); }

LoanFile LoanFile::openForReading(const std::filesystem::path& path) { return openWith(path, nullptr, true); }

LoanFile LoanFile::openWith(const std::filesystem::path& path, IoFaults* faults, bool readOnly) {
    // Whoever opens a loan to work on it first undoes a change that was cut short.
    if (!readOnly) rollBackJournal(path, faults);
    countLoanIo(faults, path);
    // Never blocks (a FIFO of a loan's name) and never takes a terminal of that name.
    int descriptor = ::open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) throw Failure(kFileNotFound, nameOf(path) + ": " + systemReason());
    struct stat status {};
    std::string problem = ::fstat(descriptor, &status) != 0 ? systemReason() : notALoanFile(status);
    if (!problem.empty()) {
        ::close(descriptor);
        throw Failure(kDamagedFile, nameOf(path) + ": " + problem);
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

void LoanFile::fail(int code, const std::string& reason) {
    failed_ = true;
    throw Failure(code, nameOf(path_) + ": " + reason);
}

void LoanFile::failedIfThrows(const auto& step) {
    try {
        step();
    } catch (const Failure&) {
        failed_ = true;
        throw;
    }
}

void LoanFile::countIo() {
    failedIfThrows([this] { countLoanIo(faults_, path_); });
}

void LoanFile::writeRecord(int recordNumber, const LoanRecord& record) {
    countIo();
    if (int error = writeRecordAt(descriptor_, recordNumber, record.encode())) fail(kDeviceIoError, std::strerror(error));
}

void LoanFile::syncFile() {
    countIo();
    if (::fsync(descriptor_) != 0) fail(kDeviceIoError, systemReason());
}

void LoanFile::checkWritable() {
    if (readOnly_) fail(kBadFileMode, "opened for reading only");
    if (failed_) fail(kDeviceIoError, "not written after an earlier failure");
}

void LoanFile::checkRecordNumber(int recordNumber) {
    if (descriptor_ < 0) fail(kBadFileMode, "not open");
    if (recordNumber < 1 || recordNumber > kLoanRecordCount)
        fail(kBadRecordNumber, "record " + std::to_string(recordNumber) + " is outside 1 to " +
                                   std::to_string(kLoanRecordCount));
}

LoanRecord LoanFile::read(int recordNumber) {
    checkRecordNumber(recordNumber);
    countIo();
    LoanRecord::Bytes bytes{};
    ssize_t got = readRecordAt(descriptor_, recordNumber, bytes);
    ++reads_;
    if (got < 0) fail(kDeviceIoError, systemReason());
    if (got != static_cast<ssize_t>(bytes.size()))
        fail(kDeviceIoError, "record " + std::to_string(recordNumber) + " is cut short (a loan file has " +
                                 std::to_string(kLoanFileSize) + " bytes)");
    return LoanRecord::decode(bytes);
}

void LoanFile::write(int recordNumber, const LoanRecord& record) {
    checkRecordNumber(recordNumber);
    checkWritable();
    writeRecord(recordNumber, record);
}

void LoanFile::flush() {
    if (descriptor_ < 0 || readOnly_) return;
    syncFile();
}

void LoanFile::writeTogether(const std::vector<std::pair<int, LoanRecord>>& records) {
    for (const auto& [number, record] : records) checkRecordNumber(number);
    checkWritable();
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) fail(kDeviceIoError, systemReason());

    std::vector<JournalEntry> entries;
    for (const auto& [number, record] : records) {
        countIo();
        JournalEntry entry{number, {}};
        if (readRecordAt(descriptor_, number, entry.before) != static_cast<ssize_t>(entry.before.size()))
            fail(kDeviceIoError, "record " + std::to_string(number) + " cannot be read back");
        entries.push_back(entry);
    }
    failedIfThrows([&] { writeJournal(path_, entries, status, faults_); });
    for (const auto& [number, record] : records) writeRecord(number, record);
    syncFile();
    failedIfThrows([this] { removeJournal(path_, faults_); });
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
        fail(kDamagedFile, "not a loan file (no state record in records 1 to 499)");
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
// 0, or the errno of the failure (EEXIST when the name is taken).
int nameWithoutReplacing(const std::filesystem::path& temporary, const std::filesystem::path& path) {
    if (::link(temporary.c_str(), path.c_str()) == 0) return 0;
    if (errno == EEXIST) return EEXIST;
    return ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
}

}  // namespace

void createLoanFile(const std::filesystem::path& path, const LoanRecord& stateRecord,
                    const LoanRecord& header, IoFaults* faults) {
    // A hidden name that is not of the 8.3 shape: never listed, never taken for a loan.
    std::filesystem::path temporary = path.parent_path() / ("." + path.filename().string() + ".pw-new");
    int descriptor = -1;
    // The catch below closes and removes the temporary file.
    auto failCreation = [&](int error) {
        throw Failure(kDeviceIoError, nameOf(path) + ": cannot create: " + std::strerror(error));
    };
    try {
        countLoanIo(faults, path);
        // A leftover of an interrupted creation is dropped; O_EXCL then makes sure the writes go
        // to a new file of our own, never through a link or symlink to some other file.
        ::unlink(temporary.c_str());
        descriptor = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (descriptor < 0) failCreation(errno);
        for (int r = 1; r <= kLoanRecordCount; ++r) {
            LoanRecord record = r == 1 ? stateRecord : (r == kHeaderRecord ? header : LoanRecord{});
            countLoanIo(faults, path);
            if (int error = writeRecordAt(descriptor, r, record.encode())) failCreation(error);
        }
        countLoanIo(faults, path);
        if (::fsync(descriptor) != 0) failCreation(errno);
        const int closing = ::close(descriptor) == 0 ? 0 : errno;
        descriptor = -1;
        if (closing != 0) failCreation(closing);
        countLoanIo(faults, path);
        // A loan of that name appearing meanwhile stays as it is.
        if (int error = nameWithoutReplacing(temporary, path)) failCreation(error);
    } catch (const Failure&) {
        if (descriptor >= 0) ::close(descriptor);
        ::unlink(temporary.c_str());
        throw;
    }
    ::unlink(temporary.c_str());
    // The new name is durable with the folder; a failure here leaves the loan whole all the same.
    syncFolderOf(path);
}

}  // namespace pennywardston
