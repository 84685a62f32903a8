// The rollback journal of a loan file: where a change of several records keeps, for each record,
// its old and its new contents while the change is written in place, so that a change cut short
// by a kill or a failure is undone at the next open or start-up instead of being found half made.
// Writing in place (never replacing the file) keeps the loan file's identity: a symlink goes on
// writing to its target, hard links stay linked, owner, group and mode stay as they were.
//
// A change goes in three steps:
//   1. the journal (the number, old 24 bytes and new 24 bytes of each record to change, and a
//      checksum over all of it) is written beside the loan file and made durable, file and folder;
//   2. the records are written in place and the loan file is synced;
//   3. the journal is removed and the folder synced: the change is made.
//
// A write or sync of step 2 that fails is undone at once, in the same run (undoChange); the
// journal is left for the next start only when that undo cannot be done either.
//
// A journal is bound to its change. A whole journal found later is written back only when every
// byte of every record it names holds its old or its new byte, which is all an interrupted change
// can leave (a write cut short stores part of a record); then the old bytes go back, the file is
// synced, and only then is the journal removed. Old bytes go back only where the file differs from
// them, so bytes never written (a hole of a sparse file among them) are not written now and a
// full disk does not stop the rollback. A loan file that holds other bytes (restored from a
// backup, replaced, another loan of the same name) is left untouched and so is its journal: the
// caller is told by a Failure that names both and what to do. A journal cut short means step 2
// never began: it is removed. An entry of the journal's name that is not a plain file is never
// followed or opened: a symlink or FIFO is removed, a folder is a Failure ("remove it").
//
// The journal of HOUSE.MLY is ".HOUSE.MLY.pw-journal": a hidden name that is not of the 8.3
// shape, so it is never listed, never taken for a loan and never shown. It takes the loan file's
// mode, owner and group, so whoever can work on the loan can also roll it back. Journals written
// by version 3.0 hold only the old bytes; such a journal is bound to its change by what that
// version changed together (the state record's escrow and the header's minimum payment).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "loan/loan_record.h"
#include "os/file_system.h"
#include "os/folder.h"

namespace pennywardston {

// ".HOUSE.MLY.pw-journal" for "HOUSE.MLY".
std::string journalNameOf(std::string_view loanFileName);
// "HOUSE.MLY" for ".HOUSE.MLY.pw-journal"; nullopt for a name that is no journal's.
std::optional<std::string> loanFileNameOfJournal(std::string_view journalName);

struct JournalEntry {
    int recordNumber = 0;
    LoanRecord::Bytes before{};
    // The record's new bytes; none in a journal of version 3.0.
    std::optional<LoanRecord::Bytes> after;

    // True when `current` is what the change can have left in this record: each byte its old or
    // its new byte (a journal of version 3.0: the old record but for the figure 3.0 changed).
    bool leftBy(const LoanRecord::Bytes& current) const;
};

// The journal's bytes: magic, count, the entries (record number, old and new bytes), CRC-32.
std::vector<std::uint8_t> encodeJournal(const std::vector<JournalEntry>& entries);
// The entries of a whole journal; nullopt for anything else (cut short, damaged, a record number
// outside 1 to 500, no entries).
std::optional<std::vector<JournalEntry>> decodeJournal(std::span<const std::uint8_t> bytes);

// What stands under a loan file's journal name, as a reader finds it.
struct JournalFinding {
    enum class Kind {
        None,         // no journal: no change is unfinished
        CutShort,     // a plain file that is no whole journal: a change that never began
        Whole,        // a whole journal, `entries` its records
        NotPlainFile, // a folder, a symlink, a FIFO or a device of the journal's name
    };
    Kind kind = Kind::None;
    std::vector<JournalEntry> entries;
    // The entry's identity and change time, so a reader can tell whether it moved.
    FileStatus status;
};

// Looks at the journal of `loanFileName` without changing anything; never follows a link and
// never blocks. Throws SystemError when the journal cannot be read.
JournalFinding findJournal(const Folder& folder, std::string_view loanFileName);

// True when every record of `entries` in `loanFile` (its 12,000 bytes) is left by the change.
bool journalMatches(const std::vector<JournalEntry>& entries, std::span<const std::uint8_t> loanFile);

// The texts the user is given about an unfinished change of `loanFileName`.
std::string journalMismatchText(std::string_view loanFileName);
std::string journalNotPlainFileText(std::string_view loanFileName);

// Step 1: writes the journal of `loanFileName` and makes it durable. `loanStatus` is the loan
// file's status. A failure removes the journal again and throws a Failure naming the loan file.
void writeJournal(const Folder& folder, std::string_view loanFileName, const std::vector<JournalEntry>& entries,
                  const FileStatus& loanStatus);

// Step 3: removes the journal and syncs the folder. Throws a Failure naming the loan file.
void removeJournal(const Folder& folder, std::string_view loanFileName);

// Puts the old bytes of `entries` back into `loanFile` and syncs it, writing only where the file
// differs from them: in each record, the bytes from the first to the last that differs. Throws
// SystemError.
void putBackOldBytes(File& loanFile, const std::vector<JournalEntry>& entries);

// Undoes, in the same run, a change whose step 2 failed part-way: putBackOldBytes, then the
// journal removed and the folder synced. Throws SystemError when any of it fails; the journal is
// then still there (or its removal not durable) and the next start finishes the undo.
void undoChange(const Folder& folder, std::string_view loanFileName, File& loanFile,
                const std::vector<JournalEntry>& entries);

// At open and start-up: when `loanFileName` has a journal, writes its old records back (a whole
// journal that matches the file) or removes it (one cut short, a link, a FIFO). True when there
// was one. A journal that does not match, or a folder of its name, is left as it is with the
// loan file, and a Failure names the loan, the journal and what to do; any other failure leaves
// the journal for the next try and throws a Failure naming the loan.
bool rollBackJournal(const Folder& folder, std::string_view loanFileName);

// Before a new loan file of this name exists: removes a journal left by an earlier loan of the
// name (moved away or deleted during a change), so it can never be written into the new loan.
void discardStaleJournal(const Folder& folder, std::string_view loanFileName);

// The journals of `folder` whose loan file is not in it (moved or deleted during a change).
// Throws a Failure when the folder cannot be looked through.
std::vector<std::string> orphanJournals(const Folder& folder);
// At start-up: removes those journals (a folder of such a name is left alone).
void removeOrphanJournals(const Folder& folder);

}  // namespace pennywardston
