#include "os/folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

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
