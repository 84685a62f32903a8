// Is a loan file whole? The check behind "pennywardston --check" and the export's refusal of a
// damaged file; the kill tests' folder checker may use it too.
//
// A whole loan file is a plain file of exactly 12,000 bytes with no journal beside it (an
// unfinished change), whose records hold:
//   - a state record (month-day 0) within records 1 to 499, every record before it a payment
//     (month-day above 0) on a real date (month 1 to 12, a day the month has, 29 February in
//     leap years, a year from 1 to 9999), every record after it month-day 0;
//   - finite balance, rate, escrow and amount in the payments and the state record;
//   - a header (record 500) with a real origination date and a finite minimum payment above 0;
//   - no infinite or NaN figure in any other record either.
// The first fault found is named in words a user can act on. Only reads: a file is opened
// without blocking (a FIFO or a device is never waited for) and never written.
//
// The reading takes no lock, so a program may change the file meanwhile. It never answers from
// half a change: the journal is looked for before the file is read and again before it is read a
// second time (a change under way at the first read is then still journalled at the second look,
// or finished and seen by the second read), and the two readings' bytes, identity, size and
// change time compared with the file under the name; when anything moved it reads again, and
// after kReadTries it gives up with kChangeInProgress. A journal found is told apart: one the
// next start rolls back, one that does not match the file, one cut short, an entry of its name
// that is not a plain file. While another program holds the folder's lock (os/folder_lock.h), a
// journal that matches or is cut short is that program's change under way (kChangeUnderWay):
// starting pennywardston, which the lock refuses, is then no advice.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "loan/loan_record.h"
#include "os/folder.h"

namespace pennywardston {

struct LoanCheck {
    std::string finding;  // what is wrong, "" when the file is whole
    // When whole: the number of payments and the current balance (the state record's).
    int payments = 0;
    double balance = 0.0;
    // Records 1 to 500 as read (index 0 unused), when the file could be read whole; the same
    // snapshot that was checked, for a reader that must not read the file a second time.
    std::vector<LoanRecord> records;

    bool whole() const { return finding.empty(); }
    int stateRecord() const { return payments + 1; }
};

// Checks the records of a loan file (`records[k]` is record k, 1 to 500). Pure.
LoanCheck checkLoanRecords(std::vector<LoanRecord> records);

// The steps of one reading, for a test that changes the file between them: the journal looked
// for, the file read, then (once the journal is looked for again) the file read a second time.
enum class ReadStep { JournalLookedFor, FileRead, FileReadAgain };
using ReadStepHook = std::function<void(ReadStep step, int attempt)>;

inline constexpr int kReadTries = 5;
inline constexpr std::string_view kChangeInProgress =
    "a change is being made to it (it changed while it was read); try again when it is done";
inline constexpr std::string_view kRollBackWaits =
    "an interrupted change waits to be rolled back; starting pennywardston in this folder does it";
inline constexpr std::string_view kChangeUnderWay =
    "a change is being made to it (another pennywardston is working in this folder); try again when it is done";
inline constexpr std::string_view kJournalCutShort =
    "an unfinished change never began (its journal is cut short); starting pennywardston in this folder "
    "removes it";

// Reads the loan file `fileName` of `folder` and checks it. `hook` runs after each step.
LoanCheck checkLoanFile(const Folder& folder, std::string_view fileName, const ReadStepHook& hook = {});

// The line --check gives a journal of `folder` whose loan file is not there.
std::string orphanJournalLine(std::string_view journalName);


}  // namespace pennywardston
