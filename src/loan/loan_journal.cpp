#include "loan/loan_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "console/failure.h"
#include "loan/durable_io.h"

namespace pennywardston {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'P', 'W', 'J', 'R', 'N', 'L', '1', '\n'};
constexpr std::size_t kCountSize = 4;
constexpr std::size_t kNumberSize = 2;
constexpr std::size_t kEntrySize = kNumberSize + LoanRecord::kSize;
constexpr std::size_t kChecksumSize = 4;
constexpr std::size_t kHeadSize = kMagic.size() + kCountSize;
constexpr std::size_t kLargestJournal = kHeadSize + kLoanRecordCount * kEntrySize + kChecksumSize;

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

std::string nameOf(const std::filesystem::path& loanFile) { return loanFile.filename().string(); }

[[noreturn]] void failJournal(const std::filesystem::path& loanFile, const char* doing, int error) {
    throw Failure(kDeviceIoError, nameOf(loanFile) + ": " + doing + ": " + std::strerror(error));
}

// Counts one I/O and syncs the folder of `loanFile`, so that the journal's creation or removal is
// durable.
void syncFolder(const std::filesystem::path& loanFile, IoFaults* faults) {
    countLoanIo(faults, loanFile);
    if (int error = syncFolderOf(loanFile)) failJournal(loanFile, "cannot sync the folder", error);
}

// Counts one I/O on the schedule, closing `descriptor` first when it throws.
void countClosingOnThrow(IoFaults* faults, const std::filesystem::path& loanFile, int descriptor) {
    try {
        countLoanIo(faults, loanFile);
    } catch (...) {
        ::close(descriptor);
        throw;
    }
}

}  // namespace

std::filesystem::path journalPathOf(const std::filesystem::path& loanFile) {
    return loanFile.parent_path() / ("." + loanFile.filename().string() + ".pw-journal");
}

void countLoanIo(IoFaults* faults, const std::filesystem::path& loanFile) {
    if (faults == nullptr) return;
    try {
        faults->tick();
    } catch (const Failure& injected) {
        throw Failure(injected.code(), nameOf(loanFile) + ": " + injected.what());
    }
}

std::vector<std::uint8_t> encodeJournal(const std::vector<JournalEntry>& entries) {
    std::vector<std::uint8_t> bytes(kMagic.begin(), kMagic.end());
    putLittleEndian(bytes, static_cast<std::uint32_t>(entries.size()), kCountSize);
    for (const JournalEntry& entry : entries) {
        putLittleEndian(bytes, static_cast<std::uint32_t>(entry.recordNumber), kNumberSize);
        bytes.insert(bytes.end(), entry.before.begin(), entry.before.end());
    }
    putLittleEndian(bytes, crc32(bytes), kChecksumSize);
    return bytes;
}

std::optional<std::vector<JournalEntry>> decodeJournal(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeadSize + kChecksumSize || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return std::nullopt;
    const std::uint32_t count = getLittleEndian(bytes, kMagic.size(), kCountSize);
    if (count == 0 || count > static_cast<std::uint32_t>(kLoanRecordCount)) return std::nullopt;
    if (bytes.size() != kHeadSize + count * kEntrySize + kChecksumSize) return std::nullopt;
    const std::size_t body = bytes.size() - kChecksumSize;
    if (getLittleEndian(bytes, body, kChecksumSize) != crc32(bytes.first(body))) return std::nullopt;
    std::vector<JournalEntry> entries;
    for (std::size_t at = kHeadSize; at < body; at += kEntrySize) {
        JournalEntry entry;
        entry.recordNumber = static_cast<int>(getLittleEndian(bytes, at, kNumberSize));
        if (entry.recordNumber < 1 || entry.recordNumber > kLoanRecordCount) return std::nullopt;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + kNumberSize), LoanRecord::kSize,
                    entry.before.begin());
        entries.push_back(entry);
    }
    return entries;
}

void writeJournal(const std::filesystem::path& loanFile, const std::vector<JournalEntry>& entries,
                  const struct stat& loanStatus, IoFaults* faults) {
    const std::filesystem::path journal = journalPathOf(loanFile);
    const std::vector<std::uint8_t> bytes = encodeJournal(entries);
    countLoanIo(faults, loanFile);
    // Exclusive and without following a link: the journal is always a new file of our own.
    int descriptor = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) failJournal(loanFile, "cannot create the journal of a change", errno);
    try {
        // The loan's own owner and mode. A run that may not give the file away keeps its own
        // owner, which is then the one working on the loan anyway.
        if (::fchown(descriptor, loanStatus.st_uid, loanStatus.st_gid) != 0) {
        }
        if (::fchmod(descriptor, loanStatus.st_mode & 0666) != 0) {
        }
        countLoanIo(faults, loanFile);
        if (int error = writeAllAt(descriptor, bytes.data(), bytes.size(), 0))
            failJournal(loanFile, "cannot write the journal of a change", error);
        countLoanIo(faults, loanFile);
        if (::fsync(descriptor) != 0) failJournal(loanFile, "cannot sync the journal of a change", errno);
        syncFolder(loanFile, faults);
    } catch (const Failure&) {
        // Nothing has been written in place yet: a journal that is not whole is only clutter.
        ::close(descriptor);
        ::unlink(journal.c_str());
        throw;
    } catch (...) {
        ::close(descriptor);
        throw;
    }
    ::close(descriptor);
}

void removeJournal(const std::filesystem::path& loanFile, IoFaults* faults) {
    countLoanIo(faults, loanFile);
    if (::unlink(journalPathOf(loanFile).c_str()) != 0)
        failJournal(loanFile, "cannot remove the journal of a change", errno);
    syncFolder(loanFile, faults);
}

namespace {

// The journal's bytes, or nullopt when what has its name is not a plain file (it is never read
// through a link and never blocks).
std::optional<std::vector<std::uint8_t>> readJournal(const std::filesystem::path& loanFile) {
    const std::filesystem::path journal = journalPathOf(loanFile);
    int descriptor = ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ELOOP || errno == ENXIO || errno == EISDIR) return std::nullopt;
        failJournal(loanFile, "cannot read the journal of a change", errno);
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return std::nullopt;
    }
    // One byte more than the largest journal, so an oversized file is never taken as whole.
    std::vector<std::uint8_t> bytes(kLargestJournal + 1);
    ssize_t got = readAllAt(descriptor, bytes.data(), bytes.size(), 0);
    int error = errno;
    ::close(descriptor);
    if (got < 0) failJournal(loanFile, "cannot read the journal of a change", error);
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

// Writes the journal's old records back into the loan file and syncs it.
void writeBack(const std::filesystem::path& loanFile, const std::vector<JournalEntry>& entries, IoFaults* faults) {
    countLoanIo(faults, loanFile);
    int descriptor = ::open(loanFile.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) throw Failure(kFileNotFound, nameOf(loanFile) + ": " + std::strerror(errno));
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != kLoanFileSize) {
        ::close(descriptor);
        throw Failure(kDamagedFile, nameOf(loanFile) + ": not a loan file, and a change to it waits to be rolled back");
    }
    int error = 0;
    for (const JournalEntry& entry : entries) {
        countClosingOnThrow(faults, loanFile, descriptor);
        error = writeRecordAt(descriptor, entry.recordNumber, entry.before);
        if (error != 0) break;
    }
    if (error == 0) {
        countClosingOnThrow(faults, loanFile, descriptor);
        if (::fsync(descriptor) != 0) error = errno;
    }
    ::close(descriptor);
    if (error != 0) failJournal(loanFile, "cannot roll back an interrupted change", error);
}

}  // namespace

bool rollBackJournal(const std::filesystem::path& loanFile, IoFaults* faults) {
    const std::filesystem::path journal = journalPathOf(loanFile);
    struct stat status {};
    if (::lstat(journal.c_str(), &status) != 0) {
        if (errno == ENOENT) return false;
        failJournal(loanFile, "cannot look for the journal of a change", errno);
    }
    countLoanIo(faults, loanFile);
    const std::optional<std::vector<std::uint8_t>> bytes = readJournal(loanFile);
    const std::optional<std::vector<JournalEntry>> entries =
        bytes ? decodeJournal(*bytes) : std::optional<std::vector<JournalEntry>>{};
    // Only a whole journal is written back: one cut short was still being written when the
    // change stopped, so no record had been touched yet.
    if (entries) writeBack(loanFile, *entries, faults);
    removeJournal(loanFile, faults);
    return true;
}

}  // namespace pennywardston
