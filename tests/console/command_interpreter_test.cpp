/*
 * Runs the DOS-style command interpreter on real temporary folders and compares what it leaves on
 * disk with exact expected bytes and names. The first tests cover the layout of "DIR > LIST.DIR",
 * the middle ones DEL and the command lines that are refused, and the last ones what may already
 * stand under LIST.DIR or keep it from being written. The fixtures make a "work" folder for the
 * interpreter with neighbours beside it, so that a command reaching outside shows up as a changed
 * neighbour. The later listing tests run the command in a child process and then inspect the same
 * folder from the test itself.
 */
#include "console/command_interpreter.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "os/directory_listing.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

// A new folder at `path`, held as the program holds the folder it works in.
Folder madeFolder(const std::filesystem::path& path) {
    // An existing directory is not an error here, so the fixtures may create the same folder again
    // in their constructor bodies.
    std::filesystem::create_directory(path);
    return Folder::open(path);
}

using testing::ChildOptions;
using testing::TempFolder;
namespace fs = std::filesystem;

// Local time as a file time, so the listing's date and time columns are known.
std::time_t localTime(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // A negative value lets mktime work out whether summer time applies on that date; a fixed 0
    // could move the hour by one in some time zones.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// Sets access and modification time alike. With AT_SYMLINK_NOFOLLOW a link would get the time
// itself, not its target. The ASSERT leaves this helper alone, so the calling test still runs on
// after a failure.
void setModified(const std::filesystem::path& path, std::time_t when) {
    struct timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Names that differ only in case are two files here, and the expected order is by character code:
// "house.mly" comes after "NOTES" because small letters sort behind capitals.
TEST(CommandInterpreterListing, WritesEightThreeLinesWithHeadingAndTotalInCrLf) {
    TempFolder folder;
    const std::time_t march5 = localTime(2024, 3, 5, 14, 7);
    folder.writeFile("HOUSE.MLY", std::string(12000, '\0'));
    folder.writeFile("CAR.DLY", std::string(999, 'x'));
    folder.writeFile("house.mly", "small");
    folder.writeFile("NOTES", "");
    std::filesystem::create_directory(folder / "ARCHIVE");
    // Not of the 8.3 shape: never listed.
    for (const char* name : {"longernam.MLY", "a.b.MLY", "two words.MLY", ".hidden", "HOUSE.MLYX", "ABC.",
                             "caf\xC3\xA9.MLY", "TAB\tX.MLY", "Q\"UOTE.MLY", "COM,MA.MLY"})
        folder.writeFile(name, "zz");
    // Times are set after the files are written, since writing would set them to the present
    // again. The names rejected above need no fixed time because they do not appear in the
    // listing.
    for (const char* name : {"HOUSE.MLY", "CAR.DLY", "house.mly", "ARCHIVE"}) setModified(folder / name, march5);
    setModified(folder / "NOTES", localTime(2024, 12, 31, 0, 30));

    CommandInterpreter commands(folder.handle());
    commands.run("DIR > LIST.DIR");

    // The total counts files and not the directory: 12,000 + 999 + 0 + 5 = 13,004 bytes in 4
    // files. 14:07 becomes 2:07p and half past midnight 12:30a. LIST.DIR itself is missing from
    // its own listing.
    EXPECT_EQ(folder.readFile("LIST.DIR"),
              "\r\n"
              " Volume in drive C has no label\r\n"
              " Directory of C:\\\r\n"
              "\r\n"
              "ARCHIVE      <DIR>          03-05-24  2:07p\r\n"
              "CAR      DLY            999 03-05-24  2:07p\r\n"
              "HOUSE    MLY         12,000 03-05-24  2:07p\r\n"
              "NOTES                     0 12-31-24 12:30a\r\n"
              "house    mly              5 03-05-24  2:07p\r\n"
              "        4 file(s)         13,004 bytes\r\n");
}

TEST(CommandInterpreterListing, OverwritesAnOldListAndFailsWhereNoListingCanBeMade) {
    TempFolder folder;
    // Far longer than the new listing, so that a file overwritten without being cut to length
    // would still end in a run of "o".
    folder.writeFile("LIST.DIR", std::string(5000, 'o'));
    CommandInterpreter commands(folder.handle());
    commands.run("DIR > LIST.DIR");
    const std::string listing = folder.readFile("LIST.DIR");
    // Nine characters are the opening line break (2) and " Volume" (7).
    EXPECT_EQ(listing.substr(0, 9), "\r\n Volume");
    EXPECT_EQ(listing.find("ooo"), std::string::npos);

    // A folder removed while the program holds it.
    std::filesystem::create_directory(folder / "gone");
    // The folder must be opened before it is removed: the interpreter then holds a handle to a
    // directory that no longer has a name, and no file can be created in it.
    CommandInterpreter nowhere(Folder::open(folder / "gone"));
    std::filesystem::remove(folder / "gone");
    EXPECT_THROW(nowhere.run("DIR > LIST.DIR"), Failure);
}

// Gives each DEL test a fresh "work" folder with two files whose names differ only in case, one
// more file, and a directory with a file in it. Tests compare workNames() before and after to see
// that nothing else went.
struct DeleteFixture : ::testing::Test {
    // The interpreter works in "work"; "x" lies beside it, where no DEL may reach.
    DeleteFixture() : commands(madeFolder(folder / "work")) {
        // Does nothing when madeFolder has already made "work" in the initialiser list, which runs
        // before this body.
        std::filesystem::create_directory(folder / "work");
        folder.writeFile("x", "outside");
        folder.writeFile("work/HOUSE.MLY", "loan");
        folder.writeFile("work/house.mly", "other loan");
        folder.writeFile("work/CAR.DLY", "car");
        std::filesystem::create_directory(folder / "work/ARCHIVE");
        folder.writeFile("work/ARCHIVE/OLD.MLY", "old");
    }
    // Sorted because a directory iterator promises no order. Capitals sort before small letters,
    // so "house.mly" comes last in the expected lists.
    std::vector<std::string> workNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "work"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Must stay declared before commands: members are initialised in this order, and commands is
    // built from a path inside this folder.
    TempFolder folder;
    CommandInterpreter commands;
};

// Deleting one spelling leaves the other, and a second DEL of the same name is no failure. A
// directory, by contrast, raises a Failure with the system's reason in its message.
TEST_F(DeleteFixture, RemovesExactlyTheNamedFile) {
    commands.run("DEL HOUSE.MLY");
    EXPECT_EQ(workNames(), (std::vector<std::string>{"ARCHIVE", "CAR.DLY", "house.mly"}));
    // Gone already: nothing to do.
    commands.run("DEL HOUSE.MLY");
    EXPECT_EQ(workNames(), (std::vector<std::string>{"ARCHIVE", "CAR.DLY", "house.mly"}));
    // A folder of that name stays, and the failure says so: nothing is taken for deleted.
    try {
        commands.run("DEL ARCHIVE");
        // Reached if run() returns normally. It records the failure without throwing, so the
        // checks below still run.
        ADD_FAILURE() << "a folder was taken for deleted";
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()), "ARCHIVE: cannot delete: Is a directory");
    }
    EXPECT_EQ(workNames(), (std::vector<std::string>{"ARCHIVE", "CAR.DLY", "house.mly"}));
    EXPECT_TRUE(folder.exists("work/ARCHIVE/OLD.MLY"));
}

TEST_F(DeleteFixture, RefusesAnythingButAPlainFileNameOfTheDirectory) {
    for (const char* line : {"DEL ../x", "DEL a/b", "DEL ARCHIVE/OLD.MLY", "DEL *.MLY", "DEL HOUSE.M?Y", "DEL ..",
                             "DEL .", "DEL ", "DEL  HOUSE.MLY", "DEL HOUSE.MLY CAR.DLY", "DEL CAR.DLY; rm x",
                             "DEL /tmp/x"}) {
        SCOPED_TRACE(line);
        try {
            commands.run(line);
            ADD_FAILURE() << "not refused";
        } catch (const Failure& failure) {
            // The console tests show these two kinds going to the printer failure handler and
            // being retried, so a refused command must not carry either of them.
            EXPECT_NE(failure.kind(), FailureKind::PrinterNotReady);
            EXPECT_NE(failure.kind(), FailureKind::PrinterFault);
        }
    }
    // "../x" names this very file as seen from "work", so its contents show whether a path got
    // through.
    EXPECT_EQ(folder.readFile("x"), "outside");
    EXPECT_EQ(workNames(), (std::vector<std::string>{"ARCHIVE", "CAR.DLY", "HOUSE.MLY", "house.mly"}));
}

// The accepted forms are matched exactly: small letters, a different output name, a trailing blank
// after LIST.DIR or a DEL without a name each make the line unknown.
TEST_F(DeleteFixture, AnyOtherCommandLineIsAnUnknownFailure) {
    for (const char* line : {"", "DIR", "dir > list.dir", "DIR > OTHER.TXT", "DIR > LIST.DIR ", "del HOUSE.MLY",
                             "DEL", "ERASE HOUSE.MLY", "rm -rf work", "COPY HOUSE.MLY PRN"}) {
        SCOPED_TRACE(line);
        try {
            commands.run(line);
            ADD_FAILURE() << "accepted";
        } catch (const Failure& failure) {
            EXPECT_NE(failure.kind(), FailureKind::PrinterNotReady);
            EXPECT_NE(failure.kind(), FailureKind::PrinterFault);
        }
    }
    EXPECT_EQ(workNames(), (std::vector<std::string>{"ARCHIVE", "CAR.DLY", "HOUSE.MLY", "house.mly"}));
    // A refused DIR must fail before it creates its output file, under the right name as well as
    // under the wrong one.
    EXPECT_FALSE(folder.exists("work/LIST.DIR"));
    EXPECT_FALSE(folder.exists("work/OTHER.TXT"));
}

// The interpreter works in "work"; "outside" lies beside it, where LIST.DIR must never reach.
class ListingFile : public ::testing::Test {
protected:
    // As in DeleteFixture, "work" has to exist before the body runs, because commands opens it in
    // the initialiser list.
    ListingFile() : commands(madeFolder(folder / "work")) {
        fs::create_directory(folder / "work");
        fs::create_directory(folder / "outside");
        folder.writeFile("work/HOUSE.MLY", std::string(12000, '\0'));
        folder.writeFile("outside/TARGET", "precious");
        // EXPECT and not ASSERT, since a fatal assertion contains a return statement that a
        // constructor cannot hold.
        EXPECT_EQ(::mkfifo((folder / "outside/PIPE").c_str(), 0600), 0);
    }
    ~ListingFile() override {
        // Cases take permissions away from "work"; it must still be removable afterwards.
        fs::permissions(folder / "work", fs::perms::owner_all, fs::perm_options::add);
    }

    // "DIR > LIST.DIR", run in a child: "" when it succeeds, else the Failure's message.
    std::string runDir(ChildOptions options = {}) {
        // The Failure is caught inside the child and handed back as text, because an exception
        // cannot cross from one process to another. What the command did to the folder stays on
        // disk, where listDir and expectOutsideUntouched look for it.
        return testing::runInChild(
            [this] {
                try {
                    commands.run("DIR > LIST.DIR");
                    return std::string();
                } catch (const Failure& failure) {
                    return std::string(failure.what());
                }
            },
            options);
    }

    // What stands under LIST.DIR in "work": "absent", "file: <bytes>", "directory: <names>", "other".
    std::string listDir() const {
        // lstat looks at the entry itself, so a symlink left in place reads as "other" and not as
        // the file it points to. A directory holding KEEP gives "directory: KEEP"; its names are
        // not sorted, so an expected value is dependable for a single entry.
        const fs::path path = folder / "work/LIST.DIR";
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) return "absent";
        if (S_ISREG(status.st_mode)) return "file: " + folder.readFile("work/LIST.DIR");
        if (!S_ISDIR(status.st_mode)) return "other";
        std::string names = "directory:";
        for (const auto& entry : fs::directory_iterator(path)) names += " " + entry.path().filename().string();
        return names;
    }

    // Beside the folder nothing is created, written or removed.
    void expectOutsideUntouched() const {
        // Catches both a new name, such as one created through a dangling link, and changed
        // contents of TARGET. The FIFO is checked by its type alone, since opening it to read
        // would wait for a writer.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / "outside")) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"PIPE", "TARGET"}));
        EXPECT_EQ(folder.readFile("outside/TARGET"), "precious");
        EXPECT_TRUE(fs::is_fifo(folder / "outside/PIPE"));
    }

    // Declared before commands for the same reason as in DeleteFixture: commands is constructed
    // from it.
    TempFolder folder;
    CommandInterpreter commands;
};

// One case of something already standing under LIST.DIR: a label for the test output and the
// function that creates the entry at the path it is given.
struct StandingEntry {
    const char* what;
    std::function<void(const fs::path& listDir)> make;
};

// GoogleTest finds this by argument type and prints the label; without it a failing case would be
// shown as raw bytes.
void PrintTo(const StandingEntry& entry, std::ostream* out) { *out << entry.what; }

class ListingOverAnEntry : public ListingFile, public ::testing::WithParamInterface<StandingEntry> {};

// Runs once for each entry listed below. The old entry must be replaced and not written through,
// whatever its type, and the result must be the same listing in each case.
TEST_P(ListingOverAnEntry, IsRemovedByItsNameAndTheListingIsANewPlainFile) {
    GetParam().make(folder / "work/LIST.DIR");
    // A FIFO opened by mistake would block: the child's alarm then reports it.
    ASSERT_EQ(runDir(), "");
    // Read first and removed next, so that the expected text is made from a folder without
    // LIST.DIR, just as the written listing should have been.
    const std::string written = listDir();
    fs::remove(folder / "work/LIST.DIR");
    // The listing is that of the folder without any LIST.DIR: the old entry is not listed.
    EXPECT_EQ(written, "file: " + directoryListing(Folder::open(folder / "work")));
    // Writing through one of the links would show here as a changed TARGET or a new file named
    // NEW.
    expectOutsideUntouched();
}

// The link targets are relative and resolve from "work", where the link stands, so
// "../outside/TARGET" does reach the neighbouring file. The dangling link points to a name that
// does not exist, which an open with creation would bring into being outside.
INSTANTIATE_TEST_SUITE_P(
    WhatStoodThere, ListingOverAnEntry,
    ::testing::Values(
        StandingEntry{"an old listing",
                      [](const fs::path& at) { std::ofstream(at) << "OLD      MLY         12,000 stale\r\n"; }},
        StandingEntry{"a symlink to a file outside", [](const fs::path& at) { fs::create_symlink("../outside/TARGET", at); }},
        StandingEntry{"a dangling symlink out of the folder",
                      [](const fs::path& at) { fs::create_symlink("../outside/NEW", at); }},
        StandingEntry{"a symlink to a FIFO outside", [](const fs::path& at) { fs::create_symlink("../outside/PIPE", at); }},
        StandingEntry{"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }}));

TEST_F(ListingFile, ADeviceUnderTheNameIsRemovedNeverOpened) {
    // The null device: written through, it would stay a device and the listing would be lost.
    if (::mknod((folder / "work/LIST.DIR").c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device here: " << std::strerror(errno);
    // Making a device node usually needs privileges, so this part is skipped where mknod is
    // refused.
    ASSERT_EQ(runDir(), "");
    // Fifteen characters are "file: " (6) and the nine that open a listing. The prefix also proves
    // that a regular file has taken the device's place.
    EXPECT_EQ(listDir().substr(0, 15), "file: \r\n Volume");
    expectOutsideUntouched();
}

// One case in which DIR has to fail: make prepares the folder, options shape the child, and the
// last two fields hold the exact message and what listDir() must report afterwards.
struct UnmakeableListing {
    const char* what;
    std::function<void(const TempFolder& folder)> make;
    ChildOptions options;
    std::string failure;  // "{work}" stands for the working folder's path
    std::string listDirAfter;
};

void PrintTo(const UnmakeableListing& listing, std::ostream* out) { *out << listing.what; }

class ListingThatCannotBeMade : public ListingFile, public ::testing::WithParamInterface<UnmakeableListing> {};

TEST_P(ListingThatCannotBeMade, IsAFailureNamingListDirAndWhyAndLeavesNoListing) {
    const UnmakeableListing& listing = GetParam();
    listing.make(folder);
    std::string failure = listing.failure;
    // The temporary path is unknown when the cases are built, so it is filled in here; 6 is the
    // length of "{work}".
    if (failure.starts_with("{work}")) failure.replace(0, 6, (folder / "work").string());
    EXPECT_EQ(runDir(listing.options), failure);
    // Together with the message this pins down that a failed DIR leaves either what stood there
    // before or nothing, and no half-written listing.
    EXPECT_EQ(listDir(), listing.listDirAfter);
    expectOutsideUntouched();
}

// Taking the write permission away stops only an unprivileged user: the child runs as one.
void readOnly(const TempFolder& folder, fs::perms mode) {
    // Group and others may pass through the temporary folder, or the unprivileged child could be
    // stopped there before it reached "work" and the case would test the wrong folder.
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(folder / "work", mode);
}
// The names can be read, but no entry can be created or removed.
constexpr fs::perms kReadAndEnter = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
// Entries can be created and removed, but the names cannot be read, so the failure names the
// folder and not LIST.DIR.
constexpr fs::perms kWriteAndEnter = fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_write |
                                     fs::perms::group_exec | fs::perms::others_write | fs::perms::others_exec;

// The two read-only cases differ in what remains: "absent" where nothing stood, "file: old" where
// the old listing could not be removed. With the size limit, the first 100 bytes do get written,
// yet "absent" is expected, so the partial file has to be taken away again.
INSTANTIATE_TEST_SUITE_P(
    Reasons, ListingThatCannotBeMade,
    ::testing::Values(
        UnmakeableListing{"a directory of that name",
                          [](const TempFolder& folder) {
                              // A directory is not cleared away like the other entries: it stays
                              // with its contents, and KEEP proves that.
                              fs::create_directory(folder / "work/LIST.DIR");
                              folder.writeFile("work/LIST.DIR/KEEP", "kept");
                          },
                          {}, "LIST.DIR: Is a directory", "directory: KEEP"},
        UnmakeableListing{"a read-only folder",
                          [](const TempFolder& folder) { readOnly(folder, kReadAndEnter); },
                          {.unprivileged = true}, "LIST.DIR: Permission denied", "absent"},
        UnmakeableListing{"a read-only folder holding an old listing",
                          [](const TempFolder& folder) {
                              // Written before the permissions are taken away, as afterwards the
                              // write itself could fail.
                              folder.writeFile("work/LIST.DIR", "old");
                              readOnly(folder, kReadAndEnter);
                          },
                          {.unprivileged = true}, "LIST.DIR: Permission denied", "file: old"},
        UnmakeableListing{"a folder that cannot be listed",
                          [](const TempFolder& folder) { readOnly(folder, kWriteAndEnter); },
                          {.unprivileged = true}, "{work}: Permission denied", "absent"},
        // The listing is over 100 bytes: its first write is cut short, the next one fails.
        UnmakeableListing{"a disk that fills up while the listing is written", [](const TempFolder&) {},
                          {.fileSizeLimit = 100}, "LIST.DIR: File too large", "absent"}));

}  // namespace
}  // namespace pennywardston
