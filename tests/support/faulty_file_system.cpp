#include "support/faulty_file_system.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <set>

#include "os/system_error.h"

namespace pennywardston::testing {

namespace {

std::string contentOf(File& file) {
    std::string content;
    std::vector<std::uint8_t> buffer(16384);
    for (off_t at = 0;;) {
        const std::size_t got = file.readAt(buffer, at);
        content.append(reinterpret_cast<const char*>(buffer.data()), got);
        if (got < buffer.size()) return content;
        at += static_cast<off_t>(got);
    }
}

// A file opened through the faulty file system: every call counted, every write and sync noted.
class FaultyFile : public File {
public:
    FaultyFile(std::unique_ptr<File> real, ino_t identity, std::string name, FaultyFileSystem& owner)
        : real_(std::move(real)), identity_(identity), name_(std::move(name)), owner_(owner) {}

    std::size_t readAt(std::span<std::uint8_t> into, off_t offset) override {
        owner_.tick(FaultyFileSystem::Call::Read, name_);
        return real_->readAt(into, offset);
    }
    void writeAt(std::span<const std::uint8_t> bytes, off_t offset) override {
        const long call = owner_.tick(FaultyFileSystem::Call::Write, name_);
        const std::optional<FaultyFileSystem::CutWrite> cut =
            owner_.writing(call, identity_, name_, offset, bytes.size(), real_->status().size);
        const std::span<const std::uint8_t> stored = cut ? bytes.first(cut->stored) : bytes;
        if (!stored.empty()) {
            real_->writeAt(stored, offset);
            owner_.noteWrite(identity_, std::string(reinterpret_cast<const char*>(stored.data()), stored.size()), offset);
        }
        if (cut && cut->error == EIO) throw SystemError("injected", EIO, "injected failure");
        if (cut) throw SystemError("cannot write " + name_, cut->error);
    }
    void sync() override {
        owner_.tick(FaultyFileSystem::Call::Sync, name_);
        real_->sync();
        owner_.noteSync(identity_);
    }
    FileStatus status() override {
        owner_.tick(FaultyFileSystem::Call::Status, name_);
        return real_->status();
    }
    void setOwner(std::uint32_t owner, std::uint32_t group) override {
        owner_.tick(FaultyFileSystem::Call::SetOwner, name_);
        real_->setOwner(owner, group);
    }
    void setMode(std::uint32_t mode) override {
        owner_.tick(FaultyFileSystem::Call::SetMode, name_);
        real_->setMode(mode);
    }
    void close() override {
        owner_.tick(FaultyFileSystem::Call::Close, name_);
        real_->close();
    }

private:
    std::unique_ptr<File> real_;
    ino_t identity_;
    std::string name_;
    FaultyFileSystem& owner_;
};

}  // namespace

Folder FaultyFileSystem::watch(const Folder& folder) {
    watched_ = std::make_unique<Folder>(folder.through(*this));
    files_.clear();
    durableNames_.clear();
    for (const auto& [name, identity] : currentNames()) {
        std::unique_ptr<File> file = real_.open(folder, name, OpenOptions{});
        files_[identity].durable = contentOf(*file);
        durableNames_[name] = identity;
    }
    return *watched_;
}

long FaultyFileSystem::tick(Call what, std::string_view name) {
    if (killed_) throw SimulatedKill{};
    const long call = count_++;
    ++callsOf_[what];
    if (call == killAt_) {
        killed_ = true;
        throw SimulatedKill{};
    }
    int error = call == failAt_ ? EIO : 0;
    for (Chosen& chosen : failOn_)
        if (chosen.what == what && chosen.name == name && chosen.occurrence-- == 0) error = chosen.error;
    if (error != 0) throw SystemError("injected", error, "injected failure");
    return call;
}

std::optional<FaultyFileSystem::CutWrite> FaultyFileSystem::writing(long call, ino_t file, std::string_view name,
                                                                      off_t offset, std::size_t size, off_t fileSize) {
    writes_.push_back(WriteCall{call, std::string(name), offset, size});
    if (cutAt_ && cutAt_->call == call) {
        const std::size_t stored = std::min(cutAt_->stored, size);
        if (!cutAt_->fillsDisk) return CutWrite{stored, EIO};
        constexpr off_t kPage = 4096;
        const off_t stoppedAt = offset + static_cast<off_t>(stored);
        fullDisk_ = FullDisk{file, (stoppedAt + kPage - 1) / kPage * kPage};
        return CutWrite{stored, ENOSPC};
    }
    if (!fullDisk_) return std::nullopt;
    const off_t end = offset + static_cast<off_t>(size);
    if (file == fullDisk_->file) {
        if (end <= fullDisk_->limit) return std::nullopt;
        return CutWrite{static_cast<std::size_t>(std::max<off_t>(0, fullDisk_->limit - offset)), ENOSPC};
    }
    if (end <= fileSize) return std::nullopt;
    return CutWrite{0, ENOSPC};
}

void FaultyFileSystem::track(ino_t identity, const std::string& name) {
    if (files_.count(identity) || !watched_) return;
    // First seen now, made by other means than this file system: as durable as it stands.
    std::unique_ptr<File> file = real_.open(*watched_, name, OpenOptions{});
    files_[identity].durable = contentOf(*file);
}

void FaultyFileSystem::noteWrite(ino_t identity, std::string bytes, off_t offset) {
    files_[identity].pending.push_back(Write{offset, std::move(bytes)});
}

void FaultyFileSystem::noteSync(ino_t identity) {
    TrackedFile& file = files_[identity];
    file.durable = applied(file.durable, file.pending, file.pending.size());
    file.pending.clear();
}

std::string FaultyFileSystem::applied(std::string bytes, const std::vector<Write>& writes, std::size_t count) {
    for (std::size_t i = 0; i < count && i < writes.size(); ++i) {
        const Write& write = writes[i];
        const std::size_t end = static_cast<std::size_t>(write.offset) + write.bytes.size();
        if (bytes.size() < end) bytes.resize(end, '\0');
        bytes.replace(static_cast<std::size_t>(write.offset), write.bytes.size(), write.bytes);
    }
    return bytes;
}

std::map<std::string, ino_t> FaultyFileSystem::currentNames() const {
    std::map<std::string, ino_t> names;
    if (!watched_) return names;
    for (const std::string& name : real_.names(*watched_)) {
        const std::optional<FileStatus> status = real_.status(*watched_, name, false);
        if (status && status->isFile()) names[name] = status->inode;
    }
    return names;
}

std::vector<FolderImage> FaultyFileSystem::crashImages() const {
    const std::map<std::string, ino_t> now = currentNames();
    std::vector<std::map<std::string, ino_t>> nameSets = {durableNames_};
    if (now != durableNames_) nameSets.push_back(now);

    std::vector<FolderImage> images;
    for (const auto& names : nameSets) {
        // The files of these names whose writes are not all durable, and how many of their
        // unsynced writes a crash may keep, in order: every count from none to all (for a file
        // written whole, hundreds of records: none, the first and all).
        std::vector<ino_t> unsettled;
        for (const auto& [name, identity] : names) {
            auto tracked = files_.find(identity);
            if (tracked != files_.end() && !tracked->second.pending.empty() &&
                std::find(unsettled.begin(), unsettled.end(), identity) == unsettled.end())
                unsettled.push_back(identity);
        }
        auto keptCounts = [&](ino_t identity) {
            const std::size_t pending = files_.at(identity).pending.size();
            constexpr std::size_t kEveryCountUpTo = 32;
            std::vector<std::size_t> counts = {0, 1, pending};
            if (pending <= kEveryCountUpTo) {
                counts.clear();
                for (std::size_t count = 0; count <= pending; ++count) counts.push_back(count);
            }
            counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
            return counts;
        };
        std::map<ino_t, std::size_t> kept;
        auto build = [&](auto& self, std::size_t next) -> void {
            if (next == unsettled.size()) {
                FolderImage image;
                for (const auto& [name, identity] : names) {
                    auto tracked = files_.find(identity);
                    if (tracked == files_.end()) {
                        std::unique_ptr<File> file = real_.open(*watched_, name, OpenOptions{});
                        image[name] = contentOf(*file);
                        continue;
                    }
                    const auto keep = kept.find(identity);
                    image[name] = applied(tracked->second.durable, tracked->second.pending,
                                          keep == kept.end() ? 0 : keep->second);
                }
                if (std::find(images.begin(), images.end(), image) == images.end()) images.push_back(image);
                return;
            }
            for (std::size_t count : keptCounts(unsettled[next])) {
                kept[unsettled[next]] = count;
                self(self, next + 1);
            }
        };
        build(build, 0);
    }
    return images;
}

Folder FaultyFileSystem::openFolder(const std::filesystem::path& path) {
    tick(Call::OpenFolder, "");
    return real_.openFolder(path).through(*this);
}

std::unique_ptr<File> FaultyFileSystem::open(const Folder& folder, std::string_view name, const OpenOptions& options) {
    tick(Call::Open, name);
    std::unique_ptr<File> real = real_.open(folder, name, options);
    const ino_t identity = real->status().inode;
    if (options.createNew) {
        // New: nothing of it is durable yet, not even its name (until the folder is synced).
        files_[identity] = TrackedFile{};
    } else {
        track(identity, std::string(name));
    }
    return std::make_unique<FaultyFile>(std::move(real), identity, std::string(name), *this);
}

std::optional<FileStatus> FaultyFileSystem::status(const Folder& folder, std::string_view name, bool followLinks) {
    tick(Call::Status, name);
    return real_.status(folder, name, followLinks);
}

void FaultyFileSystem::remove(const Folder& folder, std::string_view name) {
    tick(Call::Remove, name);
    real_.remove(folder, name);
}

void FaultyFileSystem::link(const Folder& folder, std::string_view from, std::string_view to) {
    tick(Call::Link, to);
    real_.link(folder, from, to);
}

void FaultyFileSystem::renameWithoutReplacing(const Folder& folder, std::string_view from, std::string_view to) {
    tick(Call::Rename, to);
    real_.renameWithoutReplacing(folder, from, to);
}

std::vector<std::string> FaultyFileSystem::names(const Folder& folder) {
    tick(Call::Names, "");
    return real_.names(folder);
}

void FaultyFileSystem::sync(const Folder& folder) {
    tick(Call::SyncFolder, "");
    real_.sync(folder);
    durableNames_ = currentNames();
}

UniqueFd FaultyFileSystem::lock(const Folder& folder) {
    tick(Call::Lock, "");
    return real_.lock(folder);
}

std::vector<std::size_t> cutLengths(const FaultyFileSystem::WriteCall& write) {
    constexpr off_t kRecord = 24;
    constexpr off_t kPage = 4096;
    std::vector<std::size_t> lengths;
    if (write.size > 1) lengths.push_back(1);
    for (std::size_t k = 2; k < write.size; ++k) {
        const off_t at = write.offset + static_cast<off_t>(k);
        if (at % kRecord == 0 || at % kPage == 0) lengths.push_back(k);
    }
    return lengths;
}

}  // namespace pennywardston::testing
