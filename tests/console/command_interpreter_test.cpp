#include "console/command_interpreter.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>

#include "console/failure.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using testing::TempFolder;

// Local time as a file time, so the listing's date and time columns are known.
std::time_t localTime(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

void setModified(const std::filesystem::path& path, std::time_t when) {
    struct timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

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
    for (const char* name : {"HOUSE.MLY", "CAR.DLY", "house.mly", "ARCHIVE"}) setModified(folder / name, march5);
    setModified(folder / "NOTES", localTime(2024, 12, 31, 0, 30));

    CommandInterpreter commands(folder.path());
    commands.run("DIR > LIST.DIR");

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
    folder.writeFile("LIST.DIR", std::string(5000, 'o'));
    CommandInterpreter commands(folder.path());
    commands.run("DIR > LIST.DIR");
    const std::string listing = folder.readFile("LIST.DIR");
    EXPECT_EQ(listing.substr(0, 9), "\r\n Volume");
    EXPECT_EQ(listing.find("ooo"), std::string::npos);

    CommandInterpreter nowhere(folder / "missing");
    EXPECT_THROW(nowhere.run("DIR > LIST.DIR"), Failure);
}

struct DeleteFixture : ::testing::Test {
    // The interpreter works in "work"; "x" lies beside it, where no DEL may reach.
    DeleteFixture() : commands(folder / "work") {
        std::filesystem::create_directory(folder / "work");
        folder.writeFile("x", "outside");
        folder.writeFile("work/HOUSE.MLY", "loan");
        folder.writeFile("work/house.mly", "other loan");
        folder.writeFile("work/CAR.DLY", "car");
        std::filesystem::create_directory(folder / "work/ARCHIVE");
        folder.writeFile("work/ARCHIVE/OLD.MLY", "old");
    }
    std::vector<std::string> workNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "work"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    TempFolder folder;
    CommandInterpreter commands;
};

TEST_F(DeleteFixture, RemovesExactlyTheNamedFile) {
    commands.run("DEL HOUSE.MLY");
    EXPECT_EQ(workNames(), (std::vector<std::string>{"ARCHIVE", "CAR.DLY", "house.mly"}));
    // Gone already, or a directory: the command's own failure, nothing happens.
    commands.run("DEL HOUSE.MLY");
    commands.run("DEL ARCHIVE");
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
            EXPECT_NE(failure.code(), kPrinterNotReady);
            EXPECT_NE(failure.code(), kPrinterFault);
        }
    }
    EXPECT_EQ(folder.readFile("x"), "outside");
    EXPECT_EQ(workNames(), (std::vector<std::string>{"ARCHIVE", "CAR.DLY", "HOUSE.MLY", "house.mly"}));
}

TEST_F(DeleteFixture, AnyOtherCommandLineIsAnUnknownFailure) {
    for (const char* line : {"", "DIR", "dir > list.dir", "DIR > OTHER.TXT", "DIR > LIST.DIR ", "del HOUSE.MLY",
                             "DEL", "ERASE HOUSE.MLY", "rm -rf work", "COPY HOUSE.MLY PRN"}) {
        SCOPED_TRACE(line);
        try {
            commands.run(line);
            ADD_FAILURE() << "accepted";
        } catch (const Failure& failure) {
            EXPECT_NE(failure.code(), kPrinterNotReady);
            EXPECT_NE(failure.code(), kPrinterFault);
        }
    }
    EXPECT_EQ(workNames(), (std::vector<std::string>{"ARCHIVE", "CAR.DLY", "HOUSE.MLY", "house.mly"}));
    EXPECT_FALSE(folder.exists("work/LIST.DIR"));
    EXPECT_FALSE(folder.exists("work/OTHER.TXT"));
}

}  // namespace
}  // namespace pennywardston
