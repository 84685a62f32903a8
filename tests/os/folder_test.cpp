// The folder's names: every operation takes one entry of the folder by its plain name, and a name
// that could lead anywhere else ("", ".", "..", one with a slash) is refused before anything is
// done; the folder's listing never holds "." or "..".
#include "os/folder.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "os/file_system.h"
#include "support/folder_calls.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using testing::TempFolder;
using calls = FolderCallsForTests;

// The calls report through their return value, an errno number or 0, so each refusal is seen as
// EINVAL itself. ENOENT or EEXIST here would mean that the name had reached the system.
TEST(FolderNames, ANameThatIsNoEntryOfTheFolderIsRefusedByEveryOperation) {
    // The folder worked in, inside another that holds a file of its own.
    TempFolder outer;
    // A real file stands where "../HOUSE.MLY" leads, so a call that followed the name would find
    // something to open or remove.
    outer.writeFile("HOUSE.MLY", "outside");
    std::filesystem::create_directory(outer / "loans");
    const Folder folder = Folder::open(outer / "loans");
    // Gives the "link to" and "rename to" cases a source that exists, so the bad name is the one
    // thing wrong with them.
    std::filesystem::copy_file(outer / "HOUSE.MLY", outer / "loans" / "HOUSE.MLY");

    struct Operation {
        const char* what;
        std::function<int(std::string_view name)> on;
    };
    // Places for the calls' results, shared by the operations below; the test does not read them.
    UniqueFd opened;
    struct stat status {};
    std::string target;
    // Operations on two names appear twice, with the bad name on either side and a usable one on
    // the other: NEW.MLY is free and HOUSE.MLY exists.
    const Operation operations[] = {
        {"open", [&](std::string_view name) { return calls::openFile(folder, name, O_RDONLY | O_NONBLOCK, opened); }},
        {"create", [&](std::string_view name) { return calls::openFile(folder, name, O_WRONLY | O_CREAT | O_EXCL, opened, 0600); }},
        {"look at", [&](std::string_view name) { return calls::status(folder, name, status, false); }},
        {"look through", [&](std::string_view name) { return calls::status(folder, name, status, true); }},
        {"remove", [&](std::string_view name) { return calls::remove(folder, name); }},
        {"link from", [&](std::string_view name) { return calls::link(folder, name, "NEW.MLY"); }},
        {"link to", [&](std::string_view name) { return calls::link(folder, "HOUSE.MLY", name); }},
        {"rename from", [&](std::string_view name) { return calls::renameWithoutReplacing(folder, name, "NEW.MLY"); }},
        {"rename to", [&](std::string_view name) { return calls::renameWithoutReplacing(folder, "HOUSE.MLY", name); }},
        {"read the link", [&](std::string_view name) { return calls::readLink(folder, name, target); }},
    };
    // The last name needs its length, 11, spelled out: without it the view would end at the NUL.
    // Passed on as a C string it would be cut to HOUSE.MLY and reach the loan.
    const std::string_view names[] = {"", ".", "..", "../HOUSE.MLY", "loans/HOUSE.MLY", "/tmp",
                                      std::string_view("HOUSE.MLY\0x", 11)};
    for (const Operation& operation : operations) {
        for (std::string_view name : names) {
            EXPECT_EQ(operation.on(name), EINVAL) << operation.what << " \"" << name << "\"";
        }
    }
    // After 70 refused calls, ten operations on seven names, both folders must be as they were.
    EXPECT_EQ(outer.names(), (std::vector<std::string>{"HOUSE.MLY", "loans"}));
    EXPECT_EQ(outer.readFile("HOUSE.MLY"), "outside");
    // Listed by the standard library, so this check does not lean on the Folder calls under test.
    std::vector<std::string> inside;
    for (const auto& entry : std::filesystem::directory_iterator(outer / "loans"))
        inside.push_back(entry.path().filename().string());
    EXPECT_EQ(inside, std::vector<std::string>{"HOUSE.MLY"});
}

// "..." begins like the two names left out but is an ordinary entry, so the listing must compare
// whole names and not leading dots.
TEST(FolderNames, TheListingHoldsEveryEntryButTheFolderAndItsParent) {
    TempFolder folder;
    folder.writeFile("HOUSE.MLY", "");
    folder.writeFile(".HOUSE.MLY.pw-journal", "");
    folder.writeFile("...", "");
    std::filesystem::create_directory(folder / "ARCHIVE");
    std::vector<std::string> names;
    ASSERT_EQ(calls::names(folder.handle(), names), 0);
    // The system gives directory entries in no set order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"...", ".HOUSE.MLY.pw-journal", "ARCHIVE", "HOUSE.MLY"}));
    // The file system's own listing must hold the same names.
    std::vector<std::string> listed = PosixFileSystem::instance().names(folder.handle());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, names);
}

}  // namespace
}  // namespace pennywardston
