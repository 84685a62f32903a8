// LoanFile: one open loan file of 500 records of 24 bytes, read and written record by record.
//
// Every read and write is a positioned read or write of exactly one record, straight to the file
// (no buffering of ours) through the folder's FileSystem; flush() makes the writes so far durable
// (fsync) and is called by every operation once its writes are done. A file that is missing or
// not 12,000 bytes long, a record number outside 1 to 500, or a short read is a Failure whose
// message names the file and why ("CAR.DLY: not a loan file (100 bytes; a loan file has
// 12000)"); after any failure the file is never written again. A write that fails may have
// stored part of its bytes (a full disk, a failing device): the old bytes are put back where the
// file differs from them before the Failure is thrown, which then says so ("HOUSE.MLY: No space
// left on device; the change was undone, the loan is as it was"). Opening for reading and writing
// first rolls back a change that was cut short (loan/loan_journal.h). Owns the open file: closed
// by close() or when destroyed; not copyable.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <memory>

#include "base/failure.h"
#include "loan/loan_journal.h"
#include "loan/loan_record.h"
#include "os/file_system.h"
#include "os/folder.h"

namespace pennywardston {

class LoanFile {
public:
    // Opens the existing loan file `fileName` of `folder` for reading and writing.
    static LoanFile open(const Folder& folder, std::string_view fileName);
    // Opens an existing loan file for reading only (a check or an export, which never write, also
    // on a read-only folder); every write is then a Failure.
    static LoanFile openForReading(const Folder& folder, std::string_view fileName);

    LoanFile(LoanFile&& other) noexcept = default;
    LoanFile& operator=(LoanFile&& other) noexcept = default;
    LoanFile(const LoanFile&) = delete;
    LoanFile& operator=(const LoanFile&) = delete;

    LoanRecord read(int recordNumber);
    void write(int recordNumber, const LoanRecord& record);
    void flush();
    // Writes several records as one change, for an operation whose records must never be found
    // half written: through the rollback journal (loan/loan_journal.h), in place, so the file
    // keeps its identity (links, owner, mode). Once it returns the change is made and durable.
    // If a write or sync of it fails, it is undone before the Failure is thrown; when even the
    // undo fails, the Failure says so and the journal stays for the next open or start-up, which
    // finds the file as it was before, as it does when the program is stopped within it.
    void writeTogether(const std::vector<std::pair<int, LoanRecord>>& records);
    void close() { file_.reset(); }
    bool isOpen() const { return file_ != nullptr; }
    // The file's name in its folder ("HOUSE.MLY"), as failures name it.
    const std::string& fileName() const { return fileName_; }

    // The state record: the first record with month-day 0, found by reading records 10, 20, ...
    // 490, then stepping back at most ten. Beyond 490 payments records 491 to 499 are read in
    // order. A file without a month-day 0 in records 1 to 499 is damaged (Failure).
    int locateStateRecord();

    // Reads made so far (tests count the search's reads).
    long reads() const { return reads_; }

private:
    LoanFile(std::unique_ptr<File> file, Folder folder, std::string fileName, bool readOnly);
    static LoanFile openWith(const Folder& folder, std::string_view fileName, bool readOnly);
    void checkWritable();
    void checkRecordNumber(int recordNumber);
    // Reads record `number` as it is now, before it is changed to `record`.
    JournalEntry changeOf(int number, const LoanRecord& record);
    // Writes the new bytes of `entries` in place (and syncs them when `journalled`); a failure
    // is undone before it is thrown.
    void writeInPlace(const std::vector<JournalEntry>& entries, bool journalled);
    // After `cause` stopped writing `entries`: puts their old bytes back (and removes the
    // journal of a change of several records), then throws the Failure that says so.
    [[noreturn]] void undoAndFail(const std::vector<JournalEntry>& entries, bool journalled, const std::string& cause);
    // Makes the writes so far durable.
    void syncFile();
    // Runs `step` (a file operation, a journal step); a failure marks the file failed on its way,
    // and a SystemError becomes a Failure naming the file.
    void failedIfThrows(const auto& step);
    // Marks the file failed (never written again) and throws a Failure naming it.
    [[noreturn]] void fail(FailureKind kind, const std::string& reason);

    std::unique_ptr<File> file_;
    Folder folder_;
    std::string fileName_;
    bool failed_ = false;
    bool readOnly_ = false;
    long reads_ = 0;
};

// Creates the loan file `fileName` of `folder` whole, or not at all: written under a temporary
// name in the same folder (never a loan's extension), flushed, then linked to its name only if no
// file of that name exists. A journal left under the name by an earlier loan is removed first, so
// it can never be written into the new one. Record 1 is `stateRecord`, records 2 to 499 are zero,
// record 500 is `header`. On any failure the temporary file is removed and a Failure naming the
// loan file thrown; an existing file is never replaced.
void createLoanFile(const Folder& folder, std::string_view fileName, const LoanRecord& stateRecord,
                    const LoanRecord& header);

}  // namespace pennywardston
