#include "loan/loan_journal.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/failure.h"
#include "os/system_error.h"

namespace pennywardston {

namespace {

constexpr std::string_view kJournalPrefix = ".";
constexpr std::string_view kJournalSuffix = ".pw-journal";

// Version 2 holds old and new bytes; version 1 (written by 3.0) only the old.
constexpr std::array<std::uint8_t, 8> kMagic = {'P', 'W', 'J', 'R', 'N', 'L', '2', '\n'};
constexpr std::array<std::uint8_t, 8> kMagicVersion1 = {'P', 'W', 'J', 'R', 'N', 'L', '1', '\n'};
constexpr std::size_t kCountSize = 4;
constexpr std::size_t kNumberSize = 2;
constexpr std::size_t kChecksumSize = 4;
constexpr std::size_t kHeadSize = kMagic.size() + kCountSize;
constexpr std::size_t entrySize(bool withAfter) { return kNumberSize + LoanRecord::kSize * (withAfter ? 2 : 1); }
constexpr std::size_t kLargestJournal = kHeadSize + kLoanRecordCount * entrySize(true) + kChecksumSize;

// The fields a 3.0 change wrote together: the state record's escrow, the header's minimum payment.
constexpr std::size_t kEscrowOffset = 16;
constexpr std::size_t kAmountOffset = 20;
constexpr std::size_t kFigureSize = 4;

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t getLittleEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

[[noreturn]] void failJournal(std::string_view loanFileName, const char* doing, const SystemError& error) {
    throw Failure(FailureKind::DeviceIo, std::string(loanFileName) + ": " + doing + ": " + error.reason());
}

// Runs `step`; a SystemError becomes a Failure naming the loan file and what was being done.
template <typename Step>
auto journalStep(std::string_view loanFileName, const char* doing, Step step) {
    try {
        return step();
    } catch (const SystemError& error) {
        failJournal(loanFileName, doing, error);
    }
}

// Syncs the folder, so that the journal's creation or removal is durable.
void syncFolder(const Folder& folder, std::string_view loanFileName) {
    journalStep(loanFileName, "cannot sync the folder", [&] { folder.files().sync(folder); });
}

OpenOptions readingWithoutFollowing() {
    OpenOptions options;
    options.followLinks = false;
    return options;
}

// The bytes of record `number` in a whole loan file's bytes.
LoanRecord::Bytes recordOf(std::span<const std::uint8_t> loanFile, int number) {
    LoanRecord::Bytes bytes{};
    std::copy_n(loanFile.begin() + static_cast<std::ptrdiff_t>(number - 1) * LoanRecord::kSize, LoanRecord::kSize,
                bytes.begin());
    return bytes;
}

}  // namespace

std::string journalNameOf(std::string_view loanFileName) {
    return std::string(kJournalPrefix) + std::string(loanFileName) + std::string(kJournalSuffix);
}

std::optional<std::string> loanFileNameOfJournal(std::string_view journalName) {
    if (journalName.size() <= kJournalPrefix.size() + kJournalSuffix.size() || !journalName.starts_with(kJournalPrefix) ||
        !journalName.ends_with(kJournalSuffix))
        return std::nullopt;
    journalName.remove_prefix(kJournalPrefix.size());
    journalName.remove_suffix(kJournalSuffix.size());
    return std::string(journalName);
}

bool JournalEntry::leftBy(const LoanRecord::Bytes& current) const {
    if (after) {
        // A write cut short, or a write-back cut short, leaves some bytes new and the rest old.
        for (std::size_t at = 0; at < current.size(); ++at)
            if (current[at] != before[at] && current[at] != (*after)[at]) return false;
        return true;
    }
    if (current == before) return true;
    // Version 1: the record as it was but for the one figure 3.0 changed in it.
    const std::size_t changed = recordNumber == kHeaderRecord ? kAmountOffset : kEscrowOffset;
    for (std::size_t at = 0; at < current.size(); ++at)
        if ((at < changed || at >= changed + kFigureSize) && current[at] != before[at]) return false;
    return true;
}

std::vector<std::uint8_t> encodeJournal(const std::vector<JournalEntry>& entries) {
    std::vector<std::uint8_t> bytes(kMagic.begin(), kMagic.end());
    putLittleEndian(bytes, static_cast<std::uint32_t>(entries.size()), kCountSize);
    for (const JournalEntry& entry : entries) {
        putLittleEndian(bytes, static_cast<std::uint32_t>(entry.recordNumber), kNumberSize);
        bytes.insert(bytes.end(), entry.before.begin(), entry.before.end());
        const LoanRecord::Bytes after = entry.after.value_or(entry.before);
        bytes.insert(bytes.end(), after.begin(), after.end());
    }
    putLittleEndian(bytes, crc32(bytes), kChecksumSize);
    return bytes;
}

std::optional<std::vector<JournalEntry>> decodeJournal(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeadSize + kChecksumSize) return std::nullopt;
    const bool withAfter = std::equal(kMagic.begin(), kMagic.end(), bytes.begin());
    if (!withAfter && !std::equal(kMagicVersion1.begin(), kMagicVersion1.end(), bytes.begin())) return std::nullopt;
    const std::uint32_t count = getLittleEndian(bytes, kMagic.size(), kCountSize);
    if (count == 0 || count > static_cast<std::uint32_t>(kLoanRecordCount)) return std::nullopt;
    const std::size_t size = entrySize(withAfter);
    if (bytes.size() != kHeadSize + count * size + kChecksumSize) return std::nullopt;
    const std::size_t body = bytes.size() - kChecksumSize;
    if (getLittleEndian(bytes, body, kChecksumSize) != crc32(bytes.first(body))) return std::nullopt;
    std::vector<JournalEntry> entries;
    for (std::size_t at = kHeadSize; at < body; at += size) {
        JournalEntry entry;
        entry.recordNumber = static_cast<int>(getLittleEndian(bytes, at, kNumberSize));
        if (entry.recordNumber < 1 || entry.recordNumber > kLoanRecordCount) return std::nullopt;
        const auto record = bytes.begin() + static_cast<std::ptrdiff_t>(at + kNumberSize);
        std::copy_n(record, LoanRecord::kSize, entry.before.begin());
        if (withAfter) {
            entry.after.emplace();
            std::copy_n(record + LoanRecord::kSize, LoanRecord::kSize, entry.after->begin());
        }
        entries.push_back(entry);
    }
    return entries;
}

JournalFinding findJournal(const Folder& folder, std::string_view loanFileName) {
    FileSystem& files = folder.files();
    JournalFinding finding;
    const std::string journal = journalNameOf(loanFileName);
    const std::optional<FileStatus> named = files.status(folder, journal, false);
    if (!named) return finding;
    finding.status = *named;
    if (!named->isFile()) {
        finding.kind = JournalFinding::Kind::NotPlainFile;
        return finding;
    }
    // Never through a link, never waiting on a FIFO that took the name in between.
    std::unique_ptr<File> file;
    try {
        file = files.open(folder, journal, readingWithoutFollowing());
    } catch (const SystemError& error) {
        if (error.code() == SystemError::Code::NotFound) return JournalFinding{};
        if (error.code() != SystemError::Code::Loop && error.code() != SystemError::Code::NoReader) throw;
        finding.kind = JournalFinding::Kind::NotPlainFile;
        return finding;
    }
    const FileStatus opened = file->status();
    if (!opened.isFile()) {
        finding.kind = JournalFinding::Kind::NotPlainFile;
        return finding;
    }
    // One byte more than the largest journal, so an oversized file is never taken as whole.
    std::vector<std::uint8_t> bytes(kLargestJournal + 1);
    bytes.resize(file->readAt(bytes, 0));
    finding.status = opened;
    if (std::optional<std::vector<JournalEntry>> entries = decodeJournal(bytes)) {
        finding.kind = JournalFinding::Kind::Whole;
        finding.entries = std::move(*entries);
    } else {
        finding.kind = JournalFinding::Kind::CutShort;
    }
    return finding;
}

bool journalMatches(const std::vector<JournalEntry>& entries, std::span<const std::uint8_t> loanFile) {
    if (loanFile.size() != static_cast<std::size_t>(kLoanFileSize)) return false;
    return std::all_of(entries.begin(), entries.end(),
                       [&](const JournalEntry& entry) { return entry.leftBy(recordOf(loanFile, entry.recordNumber)); });
}

std::string journalMismatchText(std::string_view loanFileName) {
    // A file that holds neither side of the change may itself be torn: never advise keeping it.
    return "an unfinished change does not match this file (restored or replaced since?); restore " +
           std::string(loanFileName) + " from a copy, then remove " + journalNameOf(loanFileName) +
           " and check the folder with pennywardston --check";
}

std::string journalNotPlainFileText(std::string_view loanFileName) {
    return journalNameOf(loanFileName) + " is not a plain file; remove it";
}

void writeJournal(const Folder& folder, std::string_view loanFileName, const std::vector<JournalEntry>& entries,
                  const FileStatus& loanStatus) {
    FileSystem& files = folder.files();
    const std::string journal = journalNameOf(loanFileName);
    const std::vector<std::uint8_t> bytes = encodeJournal(entries);
    // A new file of our own, never through a link: the journal is always made fresh.
    OpenOptions options;
    options.access = OpenOptions::Access::Write;
    options.createNew = true;
    std::unique_ptr<File> file = journalStep(loanFileName, "cannot create the journal of a change",
                                             [&] { return files.open(folder, journal, options); });
    try {
        journalStep(loanFileName, "cannot give the journal of a change the loan's owner", [&] {
            // A run that may not give the file away keeps its own owner, which is then the one
            // working on the loan anyway.
            try {
                file->setOwner(loanStatus.owner, loanStatus.group);
            } catch (const SystemError& error) {
                if (error.code() != SystemError::Code::Permission) throw;
            }
        });
        journalStep(loanFileName, "cannot give the journal of a change the loan's mode",
                    [&] { file->setMode(loanStatus.permissions & 0666); });
        journalStep(loanFileName, "cannot write the journal of a change", [&] { file->writeAt(bytes, 0); });
        journalStep(loanFileName, "cannot sync the journal of a change", [&] { file->sync(); });
        journalStep(loanFileName, "cannot write the journal of a change", [&] { file->close(); });
        syncFolder(folder, loanFileName);
    } catch (const Failure&) {
        // Nothing has been written in place yet: a journal that is not whole is only clutter.
        file.reset();
        try {
            files.remove(folder, journal);
        } catch (const SystemError&) {
            // A journal left here is cut short or whole-but-unused; either is discarded next time.
        }
        throw;
    }
}

void removeJournal(const Folder& folder, std::string_view loanFileName) {
    journalStep(loanFileName, "cannot remove the journal of a change",
                [&] { folder.files().remove(folder, journalNameOf(loanFileName)); });
    syncFolder(folder, loanFileName);
}

namespace {

// Writes the old bytes of `entries` back into `file`, which holds `current`, and syncs it. Bytes
// that are still old are not written: a page of the file never written (a hole) takes no new
// room on the disk, so a disk that is full does not stop it.
void writeBackWhereChanged(File& file, const std::vector<JournalEntry>& entries, std::span<const std::uint8_t> current) {
    for (const JournalEntry& entry : entries) {
        const std::size_t start = static_cast<std::size_t>(entry.recordNumber - 1) * LoanRecord::kSize;
        // A byte the file no longer holds counts as changed.
        auto differs = [&](std::size_t at) {
            return start + at >= current.size() || current[start + at] != entry.before[at];
        };
        std::size_t first = 0;
        while (first < LoanRecord::kSize && !differs(first)) ++first;
        if (first == LoanRecord::kSize) continue;
        std::size_t end = LoanRecord::kSize;
        while (!differs(end - 1)) --end;
        file.writeAt(std::span(entry.before).subspan(first, end - first), static_cast<off_t>(start + first));
    }
    file.sync();
}

std::vector<std::uint8_t> wholeFile(File& file) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kLoanFileSize));
    bytes.resize(file.readAt(bytes, 0));
    return bytes;
}

// Writes the journal's old records back into the loan file and syncs it, once the file is seen
// to hold what the change can have left; the journal stays until the caller removes it.
void writeBack(const Folder& folder, std::string_view loanFileName, const std::vector<JournalEntry>& entries) {
    const std::string name(loanFileName);
    OpenOptions options;
    options.access = OpenOptions::Access::ReadWrite;
    std::unique_ptr<File> file;
    try {
        file = folder.files().open(folder, name, options);
    } catch (const SystemError& error) {
        throw Failure(FailureKind::FileNotFound, name + ": " + error.reason());
    }
    const FileStatus status =
        journalStep(loanFileName, "cannot roll back an interrupted change", [&] { return file->status(); });
    if (!status.isFile() || status.size != kLoanFileSize)
        throw Failure(FailureKind::DamagedFile, name + ": not a loan file, and a change to it waits to be rolled back");

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kLoanFileSize));
    bytes.resize(journalStep(loanFileName, "cannot read the file to roll back an interrupted change",
                             [&] { return file->readAt(bytes, 0); }));
    if (!journalMatches(entries, bytes)) throw Failure(FailureKind::DamagedFile, name + ": " + journalMismatchText(loanFileName));

    journalStep(loanFileName, "cannot roll back an interrupted change",
                [&] { writeBackWhereChanged(*file, entries, bytes); });
}

}  // namespace

void putBackOldBytes(File& loanFile, const std::vector<JournalEntry>& entries) {
    writeBackWhereChanged(loanFile, entries, wholeFile(loanFile));
}

void undoChange(const Folder& folder, std::string_view loanFileName, File& loanFile,
                const std::vector<JournalEntry>& entries) {
    putBackOldBytes(loanFile, entries);
    // Only once the old bytes are on disk may the journal go.
    folder.files().remove(folder, journalNameOf(loanFileName));
    folder.files().sync(folder);
}

bool rollBackJournal(const Folder& folder, std::string_view loanFileName) {
    const JournalFinding finding = journalStep(loanFileName, "cannot read the journal of a change",
                                               [&] { return findJournal(folder, loanFileName); });
    switch (finding.kind) {
        case JournalFinding::Kind::None:
            return false;
        case JournalFinding::Kind::NotPlainFile:
            // A folder cannot be removed by its name, and what it holds is not ours to remove.
            if (finding.status.isFolder())
                throw Failure(FailureKind::DamagedFile, std::string(loanFileName) + ": " + journalNotPlainFileText(loanFileName));
            break;
        case JournalFinding::Kind::CutShort:
            // Still being written when the change stopped: no record had been touched yet.
            break;
        case JournalFinding::Kind::Whole:
            writeBack(folder, loanFileName, finding.entries);
            break;
    }
    removeJournal(folder, loanFileName);
    return true;
}

void discardStaleJournal(const Folder& folder, std::string_view loanFileName) {
    const std::optional<FileStatus> status = journalStep(loanFileName, "cannot look for an old journal of this name", [&] {
        return folder.files().status(folder, journalNameOf(loanFileName), false);
    });
    if (!status) return;
    if (status->isFolder())
        throw Failure(FailureKind::DamagedFile, std::string(loanFileName) + ": " + journalNotPlainFileText(loanFileName));
    removeJournal(folder, loanFileName);
}

std::vector<std::string> orphanJournals(const Folder& folder) {
    FileSystem& files = folder.files();
    std::vector<std::string> orphans;
    try {
        for (const std::string& name : files.names(folder)) {
            const std::optional<std::string> loan = loanFileNameOfJournal(name);
            if (loan && loan->find('/') == std::string::npos && *loan != "." && *loan != ".." &&
                !files.status(folder, *loan, false))
                orphans.push_back(name);
        }
    } catch (const SystemError& error) {
        throw Failure(FailureKind::DeviceIo, folder.path().string() + ": cannot look for unfinished changes: " + error.reason());
    }
    std::sort(orphans.begin(), orphans.end());
    return orphans;
}

void removeOrphanJournals(const Folder& folder) {
    for (const std::string& journal : orphanJournals(folder)) {
        const std::optional<FileStatus> status = journalStep(journal, "cannot look at it", [&] {
            return folder.files().status(folder, journal, false);
        });
        if (!status || status->isFolder()) continue;
        removeJournal(folder, *loanFileNameOfJournal(journal));
    }
}

}  // namespace pennywardston
