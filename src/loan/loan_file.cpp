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

LoanFile LoanFile::open(const Folder& folder, std::string_view fileName, IoFaults* faults) {
    return openWith(folder, fileName, faults, false);
}

LoanFile LoanFile::openForReading(const Folder& folder, std::string_view fileName) {
    return openWith(folder, fileName, nullptr, true);
}

LoanFile LoanFile::openWith(const Folder& folder, std::string_view fileName, IoFaults* faults, bool readOnly) {
    const std::string name(fileName);
    // Whoever opens a loan to work on it first undoes a change that was cut short.
    if (!readOnly) rollBackJournal(folder, name, faults);
    countLoanIo(faults, name);
    // Never blocks (a FIFO of a loan's name) and never takes a terminal of that name.
    UniqueFd descriptor;
    if (int error = folder.openFile(name, (readOnly ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_NOCTTY, descriptor))
        throw Failure(kFileNotFound, name + ": " + std::strerror(error));
    struct stat status {};
    std::string problem = ::fstat(descriptor.get(), &status) != 0 ? systemReason() : notALoanFile(status);
    if (!problem.empty()) throw Failure(kDamagedFile, name + ": " + problem);
    return LoanFile(std::move(descriptor), folder, name, faults, readOnly);
}

LoanFile::LoanFile(UniqueFd descriptor, Folder folder, std::string fileName, IoFaults* faults, bool readOnly)
    : descriptor_(std::move(descriptor)),
      folder_(std::move(folder)),
      fileName_(std::move(fileName)),
      faults_(faults),
      readOnly_(readOnly) {}

void LoanFile::fail(int code, const std::string& reason) {
    failed_ = true;
    throw Failure(code, fileName_ + ": " + reason);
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
    failedIfThrows([this] { countLoanIo(faults_, fileName_); });
}

void LoanFile::writeRecord(int recordNumber, const LoanRecord& record) {
    countIo();
    if (int error = writeRecordAt(descriptor_.get(), recordNumber, record.encode())) fail(kDeviceIoError, std::strerror(error));
}

void LoanFile::syncFile() {
    countIo();
    if (::fsync(descriptor_.get()) != 0) fail(kDeviceIoError, systemReason());
}

void LoanFile::checkWritable() {
    if (readOnly_) fail(kBadFileMode, "opened for reading only");
    if (failed_) fail(kDeviceIoError, "not written after an earlier failure");
}

void LoanFile::checkRecordNumber(int recordNumber) {
    if (!descriptor_) fail(kBadFileMode, "not open");
    if (recordNumber < 1 || recordNumber > kLoanRecordCount)
        fail(kBadRecordNumber, "record " + std::to_string(recordNumber) + " is outside 1 to " +
                                   std::to_string(kLoanRecordCount));
}

LoanRecord LoanFile::read(int recordNumber) {
    checkRecordNumber(recordNumber);
    countIo();
    LoanRecord::Bytes bytes{};
    ssize_t got = readRecordAt(descriptor_.get(), recordNumber, bytes);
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
    if (!descriptor_ || readOnly_) return;
    syncFile();
}

void LoanFile::writeTogether(const std::vector<std::pair<int, LoanRecord>>& records) {
    for (const auto& [number, record] : records) checkRecordNumber(number);
    checkWritable();
    struct stat status {};
    if (::fstat(descriptor_.get(), &status) != 0) fail(kDeviceIoError, systemReason());

    std::vector<JournalEntry> entries;
    for (const auto& [number, record] : records) {
        countIo();
        JournalEntry entry{number, {}, record.encode()};
        if (readRecordAt(descriptor_.get(), number, entry.before) != static_cast<ssize_t>(entry.before.size()))
            fail(kDeviceIoError, "record " + std::to_string(number) + " cannot be read back");
        entries.push_back(entry);
    }
    failedIfThrows([&] { writeJournal(folder_, fileName_, entries, status, faults_); });
    for (const auto& [number, record] : records) writeRecord(number, record);
    syncFile();
    failedIfThrows([this] { removeJournal(folder_, fileName_, faults_); });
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
int nameWithoutReplacing(const Folder& folder, const std::string& temporary, const std::string& name) {
    const int linking = folder.link(temporary, name);
    if (linking == 0 || linking == EEXIST) return linking;
    return folder.renameWithoutReplacing(temporary, name);
}

}  // namespace

void createLoanFile(const Folder& folder, std::string_view fileName, const LoanRecord& stateRecord,
                    const LoanRecord& header, IoFaults* faults) {
    const std::string name(fileName);
    // A hidden name that is not of the 8.3 shape: never listed, never taken for a loan.
    const std::string temporary = "." + name + ".pw-new";
    UniqueFd descriptor;
    // The catch below closes and removes the temporary file.
    auto failCreation = [&](int error) { throw Failure(kDeviceIoError, name + ": cannot create: " + std::strerror(error)); };
    try {
        discardStaleJournal(folder, name, faults);
        countLoanIo(faults, name);
        // A leftover of an interrupted creation is dropped; O_EXCL then makes sure the writes go
        // to a new file of our own, never through a link or symlink to some other file.
        if (int error = folder.remove(temporary); error != 0 && error != ENOENT) failCreation(error);
        if (int error = folder.openFile(temporary, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, descriptor, 0644))
            failCreation(error);
        for (int r = 1; r <= kLoanRecordCount; ++r) {
            LoanRecord record = r == 1 ? stateRecord : (r == kHeaderRecord ? header : LoanRecord{});
            countLoanIo(faults, name);
            if (int error = writeRecordAt(descriptor.get(), r, record.encode())) failCreation(error);
        }
        countLoanIo(faults, name);
        if (::fsync(descriptor.get()) != 0) failCreation(errno);
        if (int error = descriptor.close()) failCreation(error);
        countLoanIo(faults, name);
        // A loan of that name appearing meanwhile stays as it is.
        if (int error = nameWithoutReplacing(folder, temporary, name)) failCreation(error);
    } catch (const Failure&) {
        descriptor.reset();
        folder.remove(temporary);
        throw;
    }
    // Gone after a link, already gone after a rename; the loan has its name either way.
    folder.remove(temporary);
    // The new name is durable with the folder; a failure here leaves the loan whole all the same.
    folder.sync();
}

}  // namespace pennywardston
