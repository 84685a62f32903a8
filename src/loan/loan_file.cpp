#include "loan/loan_file.h"

#include <string>
#include <utility>

#include "base/failure.h"
#include "loan/loan_journal.h"
#include "os/system_error.h"

namespace pennywardston {

namespace {

constexpr int kSearchStep = 10;
constexpr int kLastSearchedRecord = 490;

off_t offsetOf(int recordNumber) { return static_cast<off_t>(recordNumber - 1) * LoanRecord::kSize; }

// Why what has a loan's name is not a loan file; "" when it is one.
std::string notALoanFile(const FileStatus& status) {
    if (status.isFolder()) return "not a loan file (a folder)";
    if (!status.isFile()) return "not a loan file (not a plain file)";
    if (status.size != kLoanFileSize)
        return "not a loan file (" + std::to_string(status.size) + " bytes; a loan file has " +
               std::to_string(kLoanFileSize) + ")";
    return {};
}

}  // namespace

LoanFile LoanFile::open(const Folder& folder, std::string_view fileName) { return openWith(folder, fileName, false); }

LoanFile LoanFile::openForReading(const Folder& folder, std::string_view fileName) {
    return openWith(folder, fileName, true);
}

LoanFile LoanFile::openWith(const Folder& folder, std::string_view fileName, bool readOnly) {
    const std::string name(fileName);
    // Whoever opens a loan to work on it first undoes a change that was cut short.
    if (!readOnly) rollBackJournal(folder, name);
    // Never blocks (a FIFO of a loan's name) and never takes a terminal of that name.
    OpenOptions options;
    options.access = readOnly ? OpenOptions::Access::Read : OpenOptions::Access::ReadWrite;
    std::unique_ptr<File> file;
    FileStatus status;
    try {
        file = folder.files().open(folder, name, options);
    } catch (const SystemError& error) {
        throw Failure(FailureKind::FileNotFound, name + ": " + error.reason());
    }
    try {
        status = file->status();
    } catch (const SystemError& error) {
        throw Failure(FailureKind::DamagedFile, name + ": " + error.reason());
    }
    if (const std::string problem = notALoanFile(status); !problem.empty())
        throw Failure(FailureKind::DamagedFile, name + ": " + problem);
    return LoanFile(std::move(file), folder, name, readOnly);
}

LoanFile::LoanFile(std::unique_ptr<File> file, Folder folder, std::string fileName, bool readOnly)
    : file_(std::move(file)), folder_(std::move(folder)), fileName_(std::move(fileName)), readOnly_(readOnly) {}

void LoanFile::fail(FailureKind kind, const std::string& reason) {
    failed_ = true;
    throw Failure(kind, fileName_ + ": " + reason);
}

void LoanFile::failedIfThrows(const auto& step) {
    try {
        step();
    } catch (const SystemError& error) {
        fail(FailureKind::DeviceIo, error.reason());
    } catch (const Failure&) {
        failed_ = true;
        throw;
    }
}

JournalEntry LoanFile::changeOf(int number, const LoanRecord& record) {
    JournalEntry entry{number, {}, record.encode()};
    std::size_t got = 0;
    failedIfThrows([&] { got = file_->readAt(entry.before, offsetOf(number)); });
    if (got != entry.before.size()) fail(FailureKind::DeviceIo, "record " + std::to_string(number) + " cannot be read back");
    return entry;
}

void LoanFile::writeInPlace(const std::vector<JournalEntry>& entries, bool journalled) {
    try {
        for (const JournalEntry& entry : entries) file_->writeAt(*entry.after, offsetOf(entry.recordNumber));
        if (journalled) file_->sync();
    } catch (const SystemError& error) {
        undoAndFail(entries, journalled, error.reason());
    }
}

void LoanFile::undoAndFail(const std::vector<JournalEntry>& entries, bool journalled, const std::string& cause) {
    failed_ = true;
    try {
        if (journalled) {
            undoChange(folder_, fileName_, *file_, entries);
        } else {
            putBackOldBytes(*file_, entries);
        }
    } catch (const SystemError& error) {
        if (journalled)
            fail(FailureKind::DeviceIo, cause + "; the change could not be undone yet (" + error.reason() +
                                            "); the next start of pennywardston in this folder finishes it");
        fail(FailureKind::DeviceIo, cause + "; the record it wrote could not be put back as it was (" + error.reason() + ")");
    }
    fail(FailureKind::DeviceIo, cause + "; the change was undone, the loan is as it was");
}

void LoanFile::syncFile() {
    failedIfThrows([this] { file_->sync(); });
}

void LoanFile::checkWritable() {
    if (readOnly_) fail(FailureKind::BadFileMode, "opened for reading only");
    if (failed_) fail(FailureKind::DeviceIo, "not written after an earlier failure");
}

void LoanFile::checkRecordNumber(int recordNumber) {
    if (!file_) fail(FailureKind::BadFileMode, "not open");
    if (recordNumber < 1 || recordNumber > kLoanRecordCount)
        fail(FailureKind::BadRecordNumber, "record " + std::to_string(recordNumber) + " is outside 1 to " +
                                   std::to_string(kLoanRecordCount));
}

LoanRecord LoanFile::read(int recordNumber) {
    checkRecordNumber(recordNumber);
    LoanRecord::Bytes bytes{};
    std::size_t got = 0;
    failedIfThrows([&] { got = file_->readAt(bytes, offsetOf(recordNumber)); });
    ++reads_;
    if (got != bytes.size())
        fail(FailureKind::DeviceIo, "record " + std::to_string(recordNumber) + " is cut short (a loan file has " +
                                 std::to_string(kLoanFileSize) + " bytes)");
    return LoanRecord::decode(bytes);
}

void LoanFile::write(int recordNumber, const LoanRecord& record) {
    checkRecordNumber(recordNumber);
    checkWritable();
    // Read first, so that a write cut short can be put back.
    writeInPlace({changeOf(recordNumber, record)}, false);
}

void LoanFile::flush() {
    if (!file_ || readOnly_) return;
    syncFile();
}

void LoanFile::writeTogether(const std::vector<std::pair<int, LoanRecord>>& records) {
    // Nothing to change: no journal (one of no entries would read as cut short).
    if (records.empty()) return;
    for (const auto& [number, record] : records) checkRecordNumber(number);
    checkWritable();
    FileStatus status;
    failedIfThrows([&] { status = file_->status(); });

    std::vector<JournalEntry> entries;
    for (const auto& [number, record] : records) entries.push_back(changeOf(number, record));
    failedIfThrows([&] { writeJournal(folder_, fileName_, entries, status); });
    writeInPlace(entries, true);
    failedIfThrows([this] { removeJournal(folder_, fileName_); });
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
        fail(FailureKind::DamagedFile, "not a loan file (no state record in records 1 to 499)");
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

void createLoanFile(const Folder& folder, std::string_view fileName, const LoanRecord& stateRecord,
                    const LoanRecord& header) {
    const std::string name(fileName);
    FileSystem& files = folder.files();
    // A hidden name that is not of the 8.3 shape: never listed, never taken for a loan.
    const std::string temporary = "." + name + ".pw-new";
    std::unique_ptr<File> file;
    bool named = false;
    try {
        discardStaleJournal(folder, name);
        // A leftover of an interrupted creation is dropped; creating it new then makes sure the
        // writes go to a file of our own, never through a link or symlink to some other file.
        if (files.status(folder, temporary, false)) files.remove(folder, temporary);
        OpenOptions options;
        options.access = OpenOptions::Access::ReadWrite;
        options.createNew = true;
        options.mode = 0644;
        file = files.open(folder, temporary, options);
        for (int r = 1; r <= kLoanRecordCount; ++r) {
            const LoanRecord record = r == 1 ? stateRecord : (r == kHeaderRecord ? header : LoanRecord{});
            file->writeAt(record.encode(), offsetOf(r));
        }
        file->sync();
        file->close();
        file.reset();
        // The name is given without replacing a file of that name: a loan of that name appearing
        // meanwhile stays as it is. A hard link does it everywhere hard links exist; a file
        // system without them (refused as not permitted or not supported) gets an exclusive rename.
        bool linked = true;
        try {
            files.link(folder, temporary, name);
        } catch (const SystemError& linking) {
            if (linking.code() != SystemError::Code::Permission && linking.code() != SystemError::Code::NotSupported) throw;
            files.renameWithoutReplacing(folder, temporary, name);
            linked = false;
        }
        named = true;
        if (linked) files.remove(folder, temporary);
        // The new name is durable with the folder.
        files.sync(folder);
    } catch (const SystemError& error) {
        file.reset();
        try {
            if (files.status(folder, temporary, false)) files.remove(folder, temporary);
        } catch (const SystemError&) {
            // The hidden leftover is never listed, and the next creation of the name drops it.
        }
        // Once the loan has its name it exists whole: what failed after is said as such.
        throw Failure(FailureKind::DeviceIo,
                      name + (named ? ": created, but cannot finish: " : ": cannot create: ") + error.reason());
    } catch (...) {
        file.reset();
        throw;
    }
}

}  // namespace pennywardston
