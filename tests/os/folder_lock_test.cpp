#include "os/folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/folder_lock_in_child.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

TEST(FolderLock, ASecondTakeOfTheSameFolderIsRefusedWithTheHoldersProcessUntilTheFirstIsGone) {
    testing::TempFolder folder;
    testing::TempFolder elsewhere;
    std::filesystem::create_directory_symlink(folder.path(), elsewhere / "link");
    {
        FolderLock first = FolderLock::take(folder.handle());
        // The same folder by another path finds the same lock; the holder is this process.
        try {
            FolderLock second = FolderLock::take(Folder::open(elsewhere / "link"));
            ADD_FAILURE() << "the folder was taken twice";
        } catch (const FolderBusy& busy) {
            EXPECT_EQ(busy.holderPid, static_cast<long>(::getpid()));
            EXPECT_EQ(folderBusyMessage(busy), "another pennywardston is working in this folder (process " +
                                                   std::to_string(::getpid()) + ")");
        }
        // Another folder is free.
        FolderLock other = FolderLock::take(elsewhere.handle());
    }
    FolderLock again = FolderLock::take(folder.handle());
    // Nothing was added to the folder.
    EXPECT_TRUE(folder.names().empty());
}

// Who holds the lock is read from the system, never by taking the lock: a reader that looks
// must not stop a program from starting, nor be stopped by one.
TEST(FolderLock, WhoHoldsTheLockIsFoundWithoutTakingIt) {
    testing::TempFolder folder;
    EXPECT_EQ(folderLockHolder(folder.handle()), std::nullopt);
    {
        testing::FolderLockInChild other(folder.path());
        EXPECT_EQ(folderLockHolder(folder.handle()), static_cast<long>(other.pid()));
        try {
            FolderLock mine = FolderLock::take(folder.handle());
            ADD_FAILURE() << "the lock was taken while another process held it";
        } catch (const FolderBusy& busy) {
            EXPECT_EQ(busy.holderPid, static_cast<long>(other.pid()));
        }
    }
    EXPECT_EQ(folderLockHolder(folder.handle()), std::nullopt);
    FolderLock mine = FolderLock::take(folder.handle());
    EXPECT_EQ(folderLockHolder(folder.handle()), static_cast<long>(::getpid()));
}

TEST(FolderLock, AFolderThatCannotBeOpenedIsAFailureNamingIt) {
    testing::TempFolder folder;
    try {
        FolderLock lock = FolderLock::take(Folder::open(folder / "GONE"));
        ADD_FAILURE() << "a missing folder was locked";
    } catch (const std::exception& failure) {
        EXPECT_EQ(std::string(failure.what()), "cannot work in " + (folder / "GONE").string() + ": No such file or directory");
    }
    EXPECT_EQ(folderBusyMessage(FolderBusy{}), "another pennywardston is working in this folder");
}

}  // namespace
}  // namespace pennywardston
