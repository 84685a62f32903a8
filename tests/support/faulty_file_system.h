// FaultyFileSystem: a FileSystem around another (the machine's) that counts every call, of the
// file system and of every file it opened, and fails or stops the program at the n-th, so that a
// sweep over n covers every file operation the program makes, a new one included, without a
// counter placed by hand.
//
// The call numbered `failAt` (from 0) throws SystemError EIO "injected failure", as a failing
// device would; so does a call chosen by what it is (failOn: the second write of HOUSE.MLY, say). The call numbered `killAt` throws SimulatedKill before it happens, which nothing
// in the program catches, and every call after it throws SimulatedKill too: the files are left
// exactly as a kill at that instant would leave them.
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
    // The `occurrence`-th (from 0) call of `what` about `name` fails.
    void failOn(Call what, std::string name, int occurrence = 0) {
        failOn_ = Chosen{what, std::move(name), occurrence};
    }
    void clear() {
        failAt_ = killAt_ = -1;
        failOn_.reset();
    }
    long count() const { return count_; }
    bool killed() const { return killed_; }

    // Every state the watched folder can be found in after a crash of the machine now.
    std::vector<FolderImage> crashImages() const;

    Folder openFolder(const std::filesystem::path& path) override;
    std::unique_ptr<File> open(const Folder& folder, std::string_view name, const OpenOptions& options) override;
    std::optional<struct stat> status(const Folder& folder, std::string_view name, bool followLinks) override;
    void remove(const Folder& folder, std::string_view name) override;
    void link(const Folder& folder, std::string_view from, std::string_view to) override;
    void renameWithoutReplacing(const Folder& folder, std::string_view from, std::string_view to) override;
    std::vector<std::string> names(const Folder& folder) override;
    void sync(const Folder& folder) override;
    UniqueFd lock(const Folder& folder) override;

    // What the files it opened report: one call of theirs, and their writes and syncs.
    void tick(Call what, std::string_view name);
    void noteWrite(ino_t file, std::string bytes, off_t offset);
    void noteSync(ino_t file);

private:
    struct Chosen {
        Call what;
        std::string name;
        int occurrence;
    };
    struct Write {
        off_t offset;
        std::string bytes;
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
    std::optional<Chosen> failOn_;
    long killAt_ = -1;
    long count_ = 0;
    bool killed_ = false;
};

}  // namespace pennywardston::testing
