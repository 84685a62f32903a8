#include "loan/loan_check.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "base/calendar.h"
#include "loan/loan_journal.h"
#include "os/file_system.h"
#include "os/folder_lock.h"
#include "os/system_error.h"

namespace pennywardston {

namespace {

std::string number(long value) { return std::to_string(value); }

bool realDate(std::int16_t monthDay, std::int16_t year) {
    const MonthAndDay date = splitMonthDayTruncating(monthDay);
    return isRealDate(year, date.month, date.day);
}

std::string dateText(const LoanRecord& record) {
    return "month-day " + number(record.monthDay) + ", year " + number(record.year);
}

// "" when every amount of `record` is finite, else which one is not and how.
std::string nonFiniteField(const LoanRecord& record) {
    const struct {
        const char* name;
        double value;
    } fields[] = {{"balance", record.balance},
                  {"rate", static_cast<double>(record.rate)},
                  {"escrow", static_cast<double>(record.escrow)},
                  {"amount", static_cast<double>(record.amount)}};
    // Stops at the first bad amount, so a record with several is reported by the earliest in the
    // list above.
    for (const auto& field : fields) {
        if (std::isnan(field.value)) return std::string("the ") + field.name + " is not a number";
        if (std::isinf(field.value)) return std::string("the ") + field.name + " is infinite";
    }
    return {};
}

std::string kindOfEntry(FileStatus::Kind kind) {
    switch (kind) {
        case FileStatus::Kind::Folder: return "a folder";
        case FileStatus::Kind::Fifo: return "a FIFO";
        case FileStatus::Kind::Device: return "a device";
        case FileStatus::Kind::Socket: return "a socket";
        default: return "not a plain file";
    }
}

LoanCheck failed(std::string finding) {
    LoanCheck check;
    check.finding = std::move(finding);
    return check;
}

}  // namespace

LoanCheck checkLoanRecords(std::vector<LoanRecord> records) {
    LoanCheck check;
    auto record = [&](int k) -> const LoanRecord& { return records.at(static_cast<std::size_t>(k)); };

    int stateRecord = 0;
    for (int k = 1; k <= kLastPaymentRecord && stateRecord == 0; ++k) {
        const std::int16_t monthDay = record(k).monthDay;
        if (monthDay == 0) {
            stateRecord = k;
        } else if (monthDay < 0) {
            check.finding = "record " + number(k) + " has month-day " + number(monthDay) + " (a payment's is above 0)";
        } else if (!realDate(monthDay, record(k).year)) {
            check.finding = "record " + number(k) + " holds no real date (" + dateText(record(k)) + ")";
        }
        if (!check.whole()) return check;
    }
    if (stateRecord == 0) return failed("no state record (no record from 1 to 499 has month-day 0)");
    for (int k = stateRecord + 1; k <= kLastPaymentRecord; ++k) {
        if (record(k).monthDay != 0)
            return failed("record " + number(k) + " has month-day " + number(record(k).monthDay) +
                          " after the state record " + number(stateRecord) + " (a spare record's is 0)");
    }
    for (int k = 1; k <= stateRecord; ++k) {
        const std::string field = nonFiniteField(record(k));
        if (!field.empty())
            return failed("record " + number(k) + (k == stateRecord ? " (the state record)" : "") + ": " + field);
    }
    const LoanRecord& header = record(kHeaderRecord);
    if (!std::isfinite(header.amount) || header.amount <= 0.0f)
        return failed("the header (record 500) holds no minimum payment");
    if (!realDate(header.monthDay, header.year))
        return failed("the header (record 500) holds no real origination date (" + dateText(header) + ")");
    // Spare records and the header's unused figures are never read, but no writer leaves a
    // figure there that is not money: one is damage all the same.
    for (int k = stateRecord + 1; k <= kLoanRecordCount; ++k) {
        const std::string field = nonFiniteField(record(k));
        if (!field.empty())
            return failed("record " + number(k) + (k == kHeaderRecord ? " (the header)" : "") + ": " + field);
    }

    check.payments = stateRecord - 1;
    check.balance = record(stateRecord).balance;
    check.records = std::move(records);
    return check;
}

namespace {

using Bytes = std::vector<std::uint8_t>;

bool sameStatus(const FileStatus& a, const FileStatus& b) {
    return a.sameFileAs(b) && a.size == b.size && a.changed == b.changed && a.modified == b.modified;
}

bool sameJournal(const JournalFinding& a, const JournalFinding& b) {
    return a.kind == b.kind && (a.kind == JournalFinding::Kind::None || sameStatus(a.status, b.status));
}

// One reading of the loan file: its bytes and status, or what stopped it.
struct Reading {
    std::string problem;
    Bytes bytes;
    FileStatus status;
};

Reading unread(std::string problem) {
    Reading reading;
    reading.problem = std::move(problem);
    return reading;
}

Reading readWhole(File& file) {
    Reading reading;
    try {
        reading.status = file.status();
        if (!reading.status.isFile()) return unread("not a loan file (" + kindOfEntry(reading.status.kind) + ")");
        if (reading.status.size != kLoanFileSize)
            return unread("not a loan file (" + number(static_cast<long>(reading.status.size)) +
                          " bytes; a loan file has " + number(kLoanFileSize) + ")");
        reading.bytes.resize(static_cast<std::size_t>(kLoanFileSize));
        const std::size_t got = file.readAt(reading.bytes, 0);
        if (got < reading.bytes.size()) return unread("the file ended after " + number(static_cast<long>(got)) + " bytes");
    } catch (const SystemError& error) {
        return unread(error.reason());
    }
    return reading;
}

LoanCheck checkBytes(const Bytes& bytes) {
    std::vector<LoanRecord> records(static_cast<std::size_t>(kLoanRecordCount) + 1);
    for (int k = 1; k <= kLoanRecordCount; ++k) {
        LoanRecord::Bytes raw{};
        std::memcpy(raw.data(), bytes.data() + static_cast<std::size_t>(k - 1) * LoanRecord::kSize, raw.size());
        records[static_cast<std::size_t>(k)] = LoanRecord::decode(raw);
    }
    return checkLoanRecords(std::move(records));
}

// What a journal found beside a file that held `bytes` throughout says of it.
LoanCheck withJournal(const Folder& folder, std::string_view fileName, const JournalFinding& journal, const Bytes& bytes) {
    // Whether the start that would finish the change is refused: another program holds the
    // folder, so the change is most likely its own, under way.
    auto underWay = [&] { return folderLockHolder(folder).has_value(); };
    switch (journal.kind) {
        case JournalFinding::Kind::None:
            return checkBytes(bytes);
        case JournalFinding::Kind::NotPlainFile:
            return failed(journalNotPlainFileText(fileName));
        case JournalFinding::Kind::CutShort:
            return failed(std::string(underWay() ? kChangeUnderWay : kJournalCutShort));
        case JournalFinding::Kind::Whole:
            break;
    }
    if (!journalMatches(journal.entries, bytes)) return failed(journalMismatchText(fileName));
    return failed(std::string(underWay() ? kChangeUnderWay : kRollBackWaits));
}

}  // namespace

LoanCheck checkLoanFile(const Folder& folder, std::string_view fileName, const ReadStepHook& hook) {
    const std::string name(fileName);
    auto after = [&](ReadStep step, int attempt) {
        if (hook) hook(step, attempt);
    };
    FileSystem& files = folder.files();
    try {
        for (int attempt = 0; attempt < kReadTries; ++attempt) {
            const JournalFinding journalBefore = findJournal(folder, name);
            after(ReadStep::JournalLookedFor, attempt);

            // A FIFO or a device of a loan's name is looked at, never waited for.
            std::unique_ptr<File> file;
            try {
                file = files.open(folder, name, OpenOptions{});
            } catch (const SystemError& error) {
                return failed(error.reason());
            }
            const Reading first = readWhole(*file);
            if (!first.problem.empty()) return failed(first.problem);
            after(ReadStep::FileRead, attempt);

            // The second look comes between the reads, never after both: a change under way at
            // the first read is then either still journalled at this look, or finished before it
            // and seen by the second read. Looked for only after both reads, a change begun just
            // before the first and finished just after the second would leave two reads of the
            // same half of it and no journal at either look.
            const JournalFinding journalBetween = findJournal(folder, name);
            const Reading second = readWhole(*file);
            after(ReadStep::FileReadAgain, attempt);
            const std::optional<FileStatus> named = files.status(folder, name, true);
            // Held still from before the first read to after the second: the same journal or
            // none, the same file under the name, the same size and change time, the same bytes.
            const bool still = sameJournal(journalBefore, journalBetween) && second.problem.empty() &&
                               sameStatus(first.status, second.status) && first.bytes == second.bytes && named &&
                               named->sameFileAs(first.status);
            if (still) return withJournal(folder, name, journalBefore, first.bytes);
        }
    } catch (const SystemError& error) {
        return failed(error.reason());
    }
    return failed(std::string(kChangeInProgress));
}

std::string orphanJournalLine(std::string_view journalName) {
    const std::string loan = loanFileNameOfJournal(journalName).value_or("");
    return std::string(journalName) + ": an unfinished change of " + loan +
           ", which is not in this folder (moved or deleted during a change?)";
}


}  // namespace pennywardston
