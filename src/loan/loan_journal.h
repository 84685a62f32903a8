// The rollback journal of a loan file: where a change of several records keeps the records' old
// contents while it writes them in place, so that a change cut short by a kill or a failure is
// undone at the next open or start-up instead of being found half made. Writing in place (never
// replacing the file) keeps the loan file's identity: a symlink goes on writing to its target,
// hard links stay linked, owner, group and mode stay as they were.
//
// A change goes in three steps:
//   1. the journal (the number and old 24 bytes of each record to change, and a checksum over
//      all of it) is written beside the loan file and made durable, file and folder;
//   2. the records are written in place and the loan file is synced;
//   3. the journal is removed and the folder synced: the change is made.
// A whole journal found later means step 2 may have been cut short: its old records are written
// back. A journal cut short (or not a plain file) means step 2 never began: it is discarded.
//
// The journal of HOUSE.MLY is ".HOUSE.MLY.pw-journal": a hidden name that is not of the 8.3
// shape, so it is never listed, never taken for a loan and never shown. It takes the loan file's
// mode, owner and group, so whoever can work on the loan can also roll it back.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "loan/io_faults.h"
#include "loan/loan_record.h"

namespace pennywardston {

std::filesystem::path journalPathOf(const std::filesystem::path& loanFile);

struct JournalEntry {
    int recordNumber = 0;
    LoanRecord::Bytes before{};
};

// The journal's bytes: magic, count, the entries (record number and old bytes), CRC-32.
std::vector<std::uint8_t> encodeJournal(const std::vector<JournalEntry>& entries);
// The entries of a whole journal; nullopt for anything else (cut short, damaged, a record number
// outside 1 to 500, no entries).
std::optional<std::vector<JournalEntry>> decodeJournal(std::span<const std::uint8_t> bytes);

// Step 1: writes the journal of `loanFile` and makes it durable. `loanStatus` is the loan file's
// fstat. Every I/O counts on `faults`; a failure removes the journal again and throws a Failure
// naming the loan file.
void writeJournal(const std::filesystem::path& loanFile, const std::vector<JournalEntry>& entries,
                  const struct stat& loanStatus, IoFaults* faults);

// Step 3: removes the journal and syncs the folder. Throws a Failure naming the loan file.
void removeJournal(const std::filesystem::path& loanFile, IoFaults* faults);

// At open and start-up: when `loanFile` has a journal, writes its old records back (a whole
// journal) or discards it (one cut short), and removes it. True when there was one. Every I/O
// counts on `faults`; a failure leaves the journal for the next try and throws a Failure naming
// the loan file.
bool rollBackJournal(const std::filesystem::path& loanFile, IoFaults* faults);

// Counts one loan-file I/O on `faults` (may be null); an injected failure is named for `loanFile`.
void countLoanIo(IoFaults* faults, const std::filesystem::path& loanFile);

}  // namespace pennywardston
