// FaultyFileSystem: a FileSystem around another (the machine's) that counts every call, of the
// file system and of every file it opened, and fails or stops the program at the n-th, so that a
// sweep over n covers every file operation the program makes, a new one included, without a
// counter placed by hand.
//
// The call numbered `failAt` (from 0) throws SystemError EIO "injected failure", as a failing
// device would; so does a call chosen by what it is (failOn: the second write of HOUSE.MLY, say),
// with another error where a test asks for one (a link refused with EPERM, as by a file system
// without hard links).
// The call numbered `killAt` throws SimulatedKill before it happens, which nothing in the program
// catches, and every call after it throws SimulatedKill too: the files are left exactly as a kill
// at that instant would leave them.
//
// A write can also be cut short, as a device or a full disk cuts it: its first bytes reach the
// file (noted as a write like any other) and then it fails. cutShortAt fails it with EIO
// "injected failure". fillDiskAt fails it with ENOSPC and leaves the disk full, as for a file
// with holes (a sparse copy): from then on a write to that file reaching the page boundary at or
// after where it stopped stores only the bytes before that boundary, and a write that would make
// any other file longer stores nothing; both fail with ENOSPC, and rewriting bytes a file already
// holds succeeds. writes() lists every write call with its file, offset and size, so that a
// sweep can take from a clean run where each write can be cut (cutLengths).
//
// It also models a crash of the machine. It keeps what is durable (the folder's names as of its
// last sync, each file's bytes as of its last sync) and what was written since, and crashImages()
// gives every folder a crash at that instant could leave: the unsynced names of the folder lost
// or kept, and each file's unsynced writes kept in order up to each of them (none to all; for a
// file of more than 32 unsynced writes, a new file written whole: none, the first, all). A
// file system that keeps a write only once synced, and a folder's names only once it is synced,
// loses nothing that the program has reported as done. Symlinks, FIFOs and other entries that are
// not plain files are not modelled (they stay as they are).
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "os/file_system.h"

namespace pennywardston::testing {

// Not a std::exception: it passes every recovery on its way to the test.
struct SimulatedKill {};

// A folder's plain files and their bytes.
using FolderImage = std::map<std::string, std::string>;

class FaultyFileSystem : public FileSystem {
public:
    // What a call does; the name it is about is the file's (the new name for a link or rename).
    enum class Call { OpenFolder, Open, Read, Write, Sync, Status, SetOwner, SetMode, Close, Remove, Link, Rename,
                      Names, SyncFolder, Lock };

    explicit FaultyFileSystem(FileSystem& real = PosixFileSystem::instance()) : real_(real) {}
    FaultyFileSystem(const FaultyFileSystem&) = delete;
    FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

    // `folder` reached through this file system, everything in it now taken as durable.
    Folder watch(const Folder& folder);

    void failAt(long call) { failAt_ = call; }
    void killAt(long call) { killAt_ = call; }
    // The `occurrence`-th (from 0) call of `what` about `name` fails with `error`; each call adds
    // one such failure.
    void failOn(Call what, std::string name, int occurrence = 0, int error = EIO) {
        failOn_.push_back(Chosen{what, std::move(name), occurrence, error});
    }
    // The call numbered `call`, when it is a write, stores its first `stored` bytes and fails:
    // with EIO "injected failure", or with ENOSPC and the disk full from then on.
    void cutShortAt(long call, std::size_t stored) { cutAt_ = Cut{call, stored, false}; }
    void fillDiskAt(long call, std::size_t stored) { cutAt_ = Cut{call, stored, true}; }
    void clear() {
        failAt_ = killAt_ = -1;
        failOn_.clear();
        cutAt_.reset();
        fullDisk_.reset();
    }
    long count() const { return count_; }
    // The calls of `what` so far (the folder's syncs, say).
    long callsOf(Call what) const {
        const auto found = callsOf_.find(what);
        return found == callsOf_.end() ? 0 : found->second;
    }
    bool killed() const { return killed_; }

    struct WriteCall {
        long call;         // its number among all calls
        std::string name;  // the file's name as it was opened
        off_t offset;
        std::size_t size;
    };
    // Every write call so far, in order.
    const std::vector<WriteCall>& writes() const { return writes_; }

    // Every state the watched folder can be found in after a crash of the machine now.
    std::vector<FolderImage> crashImages() const;

    Folder openFolder(const std::filesystem::path& path) override;
    std::unique_ptr<File> open(const Folder& folder, std::string_view name, const OpenOptions& options) override;
    std::optional<FileStatus> status(const Folder& folder, std::string_view name, bool followLinks) override;
    void remove(const Folder& folder, std::string_view name) override;
    void link(const Folder& folder, std::string_view from, std::string_view to) override;
    void renameWithoutReplacing(const Folder& folder, std::string_view from, std::string_view to) override;
    std::vector<std::string> names(const Folder& folder) override;
    void sync(const Folder& folder) override;
    UniqueFd lock(const Folder& folder) override;

    // What the files it opened report: one call of theirs (its number), and their writes and syncs.
    long tick(Call what, std::string_view name);
    void noteWrite(ino_t file, std::string bytes, off_t offset);
    void noteSync(ino_t file);
    // The write call numbered `call` of `size` bytes at `offset` into `file` (now `fileSize` long):
    // logged, and how many of its bytes it stores before it fails with the error given; none when
    // it is whole.
    struct CutWrite {
        std::size_t stored;
        int error;
    };
    std::optional<CutWrite> writing(long call, ino_t file, std::string_view name, off_t offset, std::size_t size,
                                    off_t fileSize);

private:
    struct Chosen {
        Call what;
        std::string name;
        int occurrence;
        int error;
    };
    struct Write {
        off_t offset;
        std::string bytes;
    };
    struct Cut {
        long call;
        std::size_t stored;
        bool fillsDisk;
    };
    // The disk after it filled: `file` may take bytes below `limit` only, other files none beyond
    // their size.
    struct FullDisk {
        ino_t file;
        off_t limit;
    };
    struct TrackedFile {
        std::string durable;
        std::vector<Write> pending;
    };

    // The plain files of the watched folder now, by name, and their identities.
    std::map<std::string, ino_t> currentNames() const;
    void track(ino_t file, const std::string& name);
    static std::string applied(std::string bytes, const std::vector<Write>& writes, std::size_t count);

    FileSystem& real_;
    std::unique_ptr<Folder> watched_;
    std::map<ino_t, TrackedFile> files_;
    std::map<std::string, ino_t> durableNames_;
    long failAt_ = -1;
    std::vector<Chosen> failOn_;
    long killAt_ = -1;
    std::optional<Cut> cutAt_;
    std::optional<FullDisk> fullDisk_;
    std::vector<WriteCall> writes_;
    long count_ = 0;
    std::map<Call, long> callsOf_;
    bool killed_ = false;
};

// Where a sweep cuts the write `write` short, as bytes stored: one byte in, and every record
// boundary (a multiple of 24 in the file) and page boundary (a multiple of 4096) strictly inside
// it; in order, each once.
std::vector<std::size_t> cutLengths(const FaultyFileSystem::WriteCall& write);

}  // namespace pennywardston::testing
