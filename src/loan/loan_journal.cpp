#include "loan/loan_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "console/failure.h"
#include "loan/durable_io.h"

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

[[noreturn]] void failJournal(std::string_view loanFileName, const char* doing, int error) {
    throw Failure(kDeviceIoError, std::string(loanFileName) + ": " + doing + ": " + std::strerror(error));
}

// Counts one I/O and syncs the folder, so that the journal's creation or removal is durable.
void syncFolder(const Folder& folder, std::string_view loanFileName, IoFaults* faults) {
    countLoanIo(faults, loanFileName);
    if (int error = folder.sync()) failJournal(loanFileName, "cannot sync the folder", error);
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

void countLoanIo(IoFaults* faults, std::string_view loanFileName) {
    if (faults == nullptr) return;
    try {
        faults->tick();
    } catch (const Failure& injected) {
        throw Failure(injected.code(), std::string(loanFileName) + ": " + injected.what());
    }
}

bool JournalEntry::leftBy(const LoanRecord::Bytes& current) const {
    if (current == before || (after && current == *after)) return true;
    if (after) return false;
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

int findJournal(const Folder& folder, std::string_view loanFileName, JournalFinding& finding) {
    finding = JournalFinding{};
    const std::string journal = journalNameOf(loanFileName);
    if (int error = folder.status(journal, finding.status, false)) return error == ENOENT ? 0 : error;
    if (!S_ISREG(finding.status.st_mode)) {
        finding.kind = JournalFinding::Kind::NotPlainFile;
        return 0;
    }
    // Never through a link, never waiting on a FIFO that took the name in between.
    UniqueFd descriptor;
    if (int error = folder.openFile(journal, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, descriptor)) {
        if (error == ENOENT) return 0;
        if (error != ELOOP && error != ENXIO) return error;
        finding.kind = JournalFinding::Kind::NotPlainFile;
        return 0;
    }
    struct stat opened {};
    if (::fstat(descriptor.get(), &opened) != 0) return errno;
    if (!S_ISREG(opened.st_mode)) {
        finding.kind = JournalFinding::Kind::NotPlainFile;
        return 0;
    }
    // One byte more than the largest journal, so an oversized file is never taken as whole.
    std::vector<std::uint8_t> bytes(kLargestJournal + 1);
    const ssize_t got = readAllAt(descriptor.get(), bytes.data(), bytes.size(), 0);
    if (got < 0) return errno;
    bytes.resize(static_cast<std::size_t>(got));
    finding.status = opened;
    if (std::optional<std::vector<JournalEntry>> entries = decodeJournal(bytes)) {
        finding.kind = JournalFinding::Kind::Whole;
        finding.entries = std::move(*entries);
    } else {
        finding.kind = JournalFinding::Kind::CutShort;
    }
    return 0;
}

bool journalMatches(const std::vector<JournalEntry>& entries, std::span<const std::uint8_t> loanFile) {
    if (loanFile.size() != static_cast<std::size_t>(kLoanFileSize)) return false;
    return std::all_of(entries.begin(), entries.end(),
                       [&](const JournalEntry& entry) { return entry.leftBy(recordOf(loanFile, entry.recordNumber)); });
}

std::string journalMismatchText(std::string_view loanFileName) {
    return "an unfinished change does not match this file (restored or replaced since?); remove " +
           journalNameOf(loanFileName) + " to keep the file as it is";
}

std::string journalNotPlainFileText(std::string_view loanFileName) {
    return journalNameOf(loanFileName) + " is not a plain file; remove it";
}

void writeJournal(const Folder& folder, std::string_view loanFileName, const std::vector<JournalEntry>& entries,
                  const struct stat& loanStatus, IoFaults* faults) {
    const std::string journal = journalNameOf(loanFileName);
    const std::vector<std::uint8_t> bytes = encodeJournal(entries);
    countLoanIo(faults, loanFileName);
    // Exclusive and without following a link: the journal is always a new file of our own.
    UniqueFd descriptor;
    if (int error = folder.openFile(journal, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, descriptor, 0600))
        failJournal(loanFileName, "cannot create the journal of a change", error);
    try {
        // The loan's own owner and mode. A run that may not give the file away (EPERM) keeps its
        // own owner, which is then the one working on the loan anyway.
        if (::fchown(descriptor.get(), loanStatus.st_uid, loanStatus.st_gid) != 0 && errno != EPERM)
            failJournal(loanFileName, "cannot give the journal of a change the loan's owner", errno);
        if (::fchmod(descriptor.get(), loanStatus.st_mode & 0666) != 0)
            failJournal(loanFileName, "cannot give the journal of a change the loan's mode", errno);
        countLoanIo(faults, loanFileName);
        if (int error = writeAllAt(descriptor.get(), bytes.data(), bytes.size(), 0))
            failJournal(loanFileName, "cannot write the journal of a change", error);
        countLoanIo(faults, loanFileName);
        if (::fsync(descriptor.get()) != 0) failJournal(loanFileName, "cannot sync the journal of a change", errno);
        if (int error = descriptor.close()) failJournal(loanFileName, "cannot write the journal of a change", error);
        syncFolder(folder, loanFileName, faults);
    } catch (const Failure&) {
        // Nothing has been written in place yet: a journal that is not whole is only clutter.
        descriptor.reset();
        folder.remove(journal);
        throw;
    }
}

void removeJournal(const Folder& folder, std::string_view loanFileName, IoFaults* faults) {
    countLoanIo(faults, loanFileName);
    if (int error = folder.remove(journalNameOf(loanFileName)))
        failJournal(loanFileName, "cannot remove the journal of a change", error);
    syncFolder(folder, loanFileName, faults);
}

namespace {

// Writes the journal's old records back into the loan file and syncs it, once the file is seen
// to hold what the change can have left; the journal stays until the caller removes it.
void writeBack(const Folder& folder, std::string_view loanFileName, const std::vector<JournalEntry>& entries,
               IoFaults* faults) {
    const std::string name(loanFileName);
    countLoanIo(faults, loanFileName);
    UniqueFd descriptor;
    if (int error = folder.openFile(name, O_RDWR | O_NONBLOCK | O_NOCTTY, descriptor))
        throw Failure(kFileNotFound, name + ": " + std::strerror(error));
    struct stat status {};
    if (::fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != kLoanFileSize)
        throw Failure(kDamagedFile, name + ": not a loan file, and a change to it waits to be rolled back");

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kLoanFileSize));
    countLoanIo(faults, loanFileName);
    const ssize_t got = readAllAt(descriptor.get(), bytes.data(), bytes.size(), 0);
    if (got < 0) failJournal(loanFileName, "cannot read the file to roll back an interrupted change", errno);
    bytes.resize(static_cast<std::size_t>(got));
    if (!journalMatches(entries, bytes)) throw Failure(kDamagedFile, name + ": " + journalMismatchText(loanFileName));

    for (const JournalEntry& entry : entries) {
        countLoanIo(faults, loanFileName);
        if (int error = writeRecordAt(descriptor.get(), entry.recordNumber, entry.before))
            failJournal(loanFileName, "cannot roll back an interrupted change", error);
    }
    countLoanIo(faults, loanFileName);
    if (::fsync(descriptor.get()) != 0) failJournal(loanFileName, "cannot roll back an interrupted change", errno);
}

}  // namespace

bool rollBackJournal(const Folder& folder, std::string_view loanFileName, IoFaults* faults) {
    JournalFinding finding;
    if (int error = findJournal(folder, loanFileName, finding))
        failJournal(loanFileName, "cannot read the journal of a change", error);
    if (finding.kind == JournalFinding::Kind::None) return false;
    // The journal's reading, counted once it is known to be there.
    countLoanIo(faults, loanFileName);
    switch (finding.kind) {
        case JournalFinding::Kind::None:
            return false;
        case JournalFinding::Kind::NotPlainFile:
            // A folder cannot be removed by its name, and what it holds is not ours to remove.
            if (S_ISDIR(finding.status.st_mode))
                throw Failure(kDamagedFile, std::string(loanFileName) + ": " + journalNotPlainFileText(loanFileName));
            break;
        case JournalFinding::Kind::CutShort:
            // Still being written when the change stopped: no record had been touched yet.
            break;
        case JournalFinding::Kind::Whole:
            writeBack(folder, loanFileName, finding.entries, faults);
            break;
    }
    removeJournal(folder, loanFileName, faults);
    return true;
}

void discardStaleJournal(const Folder& folder, std::string_view loanFileName, IoFaults* faults) {
    const std::string journal = journalNameOf(loanFileName);
    struct stat status {};
    if (int error = folder.status(journal, status, false)) {
        if (error == ENOENT) return;
        failJournal(loanFileName, "cannot look for an old journal of this name", error);
    }
    if (S_ISDIR(status.st_mode))
        throw Failure(kDamagedFile, std::string(loanFileName) + ": " + journalNotPlainFileText(loanFileName));
    removeJournal(folder, loanFileName, faults);
}

std::vector<std::string> orphanJournals(const Folder& folder) {
    std::vector<std::string> names;
    if (folder.names(names) != 0) return {};
    std::vector<std::string> orphans;
    for (const std::string& name : names) {
        const std::optional<std::string> loan = loanFileNameOfJournal(name);
        struct stat status {};
        if (loan && folder.status(*loan, status, false) == ENOENT) orphans.push_back(name);
    }
    std::sort(orphans.begin(), orphans.end());
    return orphans;
}

void removeOrphanJournals(const Folder& folder, IoFaults* faults) {
    for (const std::string& journal : orphanJournals(folder)) {
        struct stat status {};
        if (folder.status(journal, status, false) != 0 || S_ISDIR(status.st_mode)) continue;
        removeJournal(folder, *loanFileNameOfJournal(journal), faults);
    }
}

}  // namespace pennywardston
