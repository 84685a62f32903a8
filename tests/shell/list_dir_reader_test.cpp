/*
 * Follows the loan list from listing text to program start. The first tests hand text straight to
 * `readListing`; the next let `buildLoanDirectory` have the command interpreter write LIST.DIR,
 * parse it and remove it; the last run the whole program with a listing that cannot be made. Where
 * LIST.DIR may be a pipe or the process needs limits, the work runs in a child process and comes
 * back as a string, while the parent compares the folder's names and bytes afterwards.
 */
#include "shell/list_dir_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "loan/loan_listing.h"
#include "reliability/program_run.h"
#include "shell/program.h"
#include "support/child_process.h"
#include "support/loan_files.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using testing::ChildOptions;
using testing::TempFolder;
using testing::VirtualConsole;
namespace fs = std::filesystem;

// Turns each entry into text such as "[CAR     ]DLY"; the brackets make the blank padding of the
// name to eight characters part of the comparison. Order is kept, so the expected lists check that
// as well.
std::vector<std::string> namesAndKinds(const LoanDirectory& directory) {
    std::vector<std::string> result;
    for (const LoanEntry& entry : directory.entries()) result.push_back("[" + entry.name + "]" + std::string(extensionOf(entry.kind)));
    return result;
}

// `loans` uses the form made by `namesAndKinds`, in listing order; an empty list means the text
// parses without failure but holds no loan.
struct ListingCase {
    const char* what;
    std::string listing;
    std::vector<std::string> loans;
};

void PrintTo(const ListingCase& listing, std::ostream* out) { *out << listing.what; }

class ReadListing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(ReadListing, FindsExactlyTheLoansOfTheListing) {
    EXPECT_EQ(namesAndKinds(readListing(GetParam().listing)), GetParam().loans) << GetParam().what;
}

// An item is a loan when it is longer than 12 characters after trimming and has a name, MLY or DLY
// in capitals, and a blank after it. The comma in 12,000 cuts the first line into "HOUSE    MLY
// 12", which is a loan, and "000 01-15-90  9:05a", which is long enough but has no kind. "A
// MLY " loses its trailing blank, leaving 12 characters, and is ignored, while "A        MLY 1"
// has 14 and counts.
INSTANTIATE_TEST_SUITE_P(
    ItemRules, ReadListing,
    ::testing::Values(
        ListingCase{"a loan line with a thousands separator yields one loan",
                    "HOUSE    MLY         12,000 01-15-90  9:05a\r\n", {"[HOUSE   ]MLY"}},
        ListingCase{"both kinds, in listing order, heading and total lines ignored",
                    "\r\n Volume in drive C has no label\r\n Directory of C:\\\r\n\r\n"
                    "CAR      DLY         12,000 01-15-90  9:05a\r\nABCDEFGH MLY         12,000 01-15-90  9:05a\r\n"
                    "        2 file(s)         24,000 bytes\r\n",
                    {"[CAR     ]DLY", "[ABCDEFGH]MLY"}},
        ListingCase{"lower-case extension and other extensions do not match",
                    "HOUSE    mly         12,000 01-15-90  9:05a\r\nREADME   TXT            512 01-15-90  9:05a\r\n"
                    "BOAT     MLYX           512 01-15-90  9:05a\r\n",
                    {}},
        ListingCase{"the kind needs a blank after it", "HOUSE       MLY\r\nCAR         DLY   \r\n", {}},
        ListingCase{"leading blanks and tabs are skipped, trailing blanks dropped",
                    " \t  CAR      DLY  512   \r\n", {"[CAR     ]DLY"}},
        ListingCase{"items of 12 characters or fewer mean nothing", "A        MLY \r\nA        MLY 1\r\n",
                    {"[A       ]MLY"}},
        ListingCase{"a comma splits a line into items", "X,HOUSE    MLY 1,CAR      DLY 2\r\n",
                    {"[HOUSE   ]MLY", "[CAR     ]DLY"}},
        ListingCase{"a quoted item runs to the closing quote, commas included",
                    "\"  BOAT     MLY a,b\" junk\r\n", {"[BOAT    ]MLY"}},
        ListingCase{"extra blanks between name field and kind are removed",
                    "HOUSE        MLY     12\r\n", {"[HOUSE   ]MLY"}},
        ListingCase{"no final line end", "HOUSE    MLY         12,000", {"[HOUSE   ]MLY"}},
        ListingCase{"a name that is no plain file name is never a loan",
                    "../x     MLY 12345678\r\nA B      MLY 12345678\r\nA\x01       MLY 12345678\r\n", {}}));

// With no bytes at all there is no first item to read, which is a failure; a lone line end still
// delivers one empty item, so it is a valid listing without loans.
TEST(ReadListingFailures, AnEmptyListingFailsOnItsFirstItem) {
    EXPECT_THROW(readListing(""), Failure);
    EXPECT_NO_THROW(readListing("\r\n"));
}

// The names run from LOAN10 to LOAN39, all two-digit so the columns stay aligned. The 21 slots
// take LOAN10 to LOAN30, and the other nine only raise the count to 30.
TEST(ReadListingLimits, MoreThanTwentyOneLoansAreCountedBeyondTheSlots) {
    std::string listing;
    for (int i = 0; i < 30; ++i) listing += "LOAN" + std::to_string(10 + i) + "   MLY         12,000\r\n";
    LoanDirectory directory = readListing(listing);
    EXPECT_EQ(directory.count(), 30);
    EXPECT_EQ(directory.entries().size(), 21u);
    EXPECT_EQ(directory.entries().back().name, "LOAN30  ");
    EXPECT_TRUE(directory.overLimit());
}

// The NUL case passes its length of 17 explicitly, since a plain C string would end at the NUL
// after ABCDEFGH.
TEST(ReadListingLimits, ArbitraryBytesNeverCrash) {
    // Unterminated quotes, lone line feeds, control bytes and items at the very end.
    const std::vector<std::string> listings = {
        "\"", "\"unterminated HOUSE    MLY 1", ",,,,", "\r", "\n\n\n", std::string(1, '\0'), "\t\t\t",
        std::string("ABCDEFGH\0MLY 1234", 17), "ABCDEFGHIJKLM", "      \"      \"        ", "\xff\xfe\xfd MLY 12345678"};
    for (const std::string& listing : listings) EXPECT_NO_THROW(readListing(listing)) << listing;
    std::string bytes;
    // Each round adds one byte and parses the whole text again, so every prefix up to 4096 bytes
    // is tried, with the end falling at every position. As 131 is odd, each run of 256 rounds
    // produces all 256 byte values, starting 7, 138, 13.
    for (int i = 0; i < 4096; ++i) {
        bytes += static_cast<char>((i * 131 + 7) % 256);
        // ASSERT stops at the first prefix that throws instead of reporting thousands that contain
        // it.
        ASSERT_NO_THROW(readListing(bytes));
    }
}

class BuildLoanDirectory : public ::testing::Test {
protected:
    VirtualConsole vc;
};

TEST_F(BuildLoanDirectory, ListsTheLoanFilesOfTheWorkingDirectoryAndRemovesTheListing) {
    testing::writeLoanWithPayments(vc.folder, "HOUSE.MLY", 3);
    testing::writeLoanWithPayments(vc.folder, "CAR.DLY", 0);
    testing::writeLoanWithPayments(vc.folder, "boat.mly", 0);
    vc.folder.writeFile("NOTES.TXT", "x");
    // The old line would itself parse as a loan, so an OLD entry in the result would mean that the
    // stale file was read or appended to, not replaced.
    vc.folder.writeFile("LIST.DIR", "OLD      MLY   stale listing of another day\r\n");
    LoanDirectory directory = buildLoanDirectory(vc.console);
    // boat.mly is missing here because the kind must be in capitals; the file itself stays in the
    // folder, as the last check shows.
    EXPECT_EQ(namesAndKinds(directory), (std::vector<std::string>{"[CAR     ]DLY", "[HOUSE   ]MLY"}));
    EXPECT_FALSE(vc.folder.exists("LIST.DIR"));
    EXPECT_EQ(vc.folder.names(), (std::vector<std::string>{"CAR.DLY", "HOUSE.MLY", "NOTES.TXT", "boat.mly"}));
}

// A listing without any bytes is a failure, so an empty folder must still yield some listing text
// for this to pass.
TEST_F(BuildLoanDirectory, AnEmptyFolderGivesNoLoans) {
    LoanDirectory directory = buildLoanDirectory(vc.console);
    EXPECT_TRUE(directory.empty());
    EXPECT_EQ(directory.lastIndex(), -1);
    EXPECT_TRUE(vc.folder.names().empty());
}

// The limit is 20 although the directory has 21 slots: the 21st loan is still stored, and its
// presence is what puts the list over the limit.
TEST_F(BuildLoanDirectory, TwentyLoansAreWithinTheLimitAndTwentyOneAreNot) {
    for (int i = 0; i < 20; ++i) testing::writeLoanWithPayments(vc.folder, "L" + std::to_string(i) + ".MLY", 0);
    LoanDirectory twenty = buildLoanDirectory(vc.console);
    EXPECT_EQ(twenty.count(), 20);
    EXPECT_FALSE(twenty.overLimit());
    testing::writeLoanWithPayments(vc.folder, "EXTRA.DLY", 0);
    EXPECT_TRUE(buildLoanDirectory(vc.console).overLimit());
}

// A folder of two loans and, beside it, files LIST.DIR must never reach; the loans' bytes must
// stay as they were.
struct LoanFolderWithOutside {
    // Keeps only a reference to the folder, which therefore has to outlive this object. The bytes
    // of both loans are read back right after writing, to serve as the reference for
    // `expectUntouched`.
    LoanFolderWithOutside(const TempFolder& loans) : loans(loans) {
        testing::writeLoanWithPayments(loans, "HOUSE.MLY", 3);
        testing::writeLoanWithPayments(loans, "CAR.DLY", 0);
        house = loans.readFile("HOUSE.MLY");
        car = loans.readFile("CAR.DLY");
        outside.writeFile("TARGET", "precious");
        // Opening a FIFO normally blocks until the other end is opened too, so code that followed
        // a link to this one would hang.
        EXPECT_EQ(::mkfifo((outside / "PIPE").c_str(), 0600), 0);
    }
    fs::path listDir() const { return loans / "LIST.DIR"; }
    // The exact name lists do double duty: LIST.DIR must be gone from the loan folder, and nothing
    // new may have appeared outside.
    void expectUntouched() const {
        EXPECT_EQ(loans.names(), (std::vector<std::string>{"CAR.DLY", "HOUSE.MLY"}));
        EXPECT_EQ(loans.readFile("HOUSE.MLY"), house);
        EXPECT_EQ(loans.readFile("CAR.DLY"), car);
        EXPECT_EQ(outside.names(), (std::vector<std::string>{"PIPE", "TARGET"}));
        EXPECT_EQ(outside.readFile("TARGET"), "precious");
        EXPECT_TRUE(fs::is_fifo(outside / "PIPE"));
    }
    const TempFolder& loans;
    TempFolder outside;
    std::string house;
    std::string car;
};

// Puts one blank between items and none in front, giving a single string that a child process can
// hand back.
std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
    return text;
}

struct StaleListDir {
    const char* what;
    std::function<void(const LoanFolderWithOutside&)> make;
};

void PrintTo(const StaleListDir& stale, std::ostream* out) { *out << stale.what; }

class StartUpOverAStaleListDir : public ::testing::TestWithParam<StaleListDir> {
protected:
    VirtualConsole vc;
    // Declared after `vc`, whose folder it refers to and fills.
    LoanFolderWithOutside folders{vc.folder};
};

TEST_P(StartUpOverAStaleListDir, FindsExactlyTheLoansAndLeavesNothingBehind) {
    // The obstacle is in place before the listing command runs, so this covers the writing of
    // LIST.DIR; ListDirTakenOver covers the reading.
    GetParam().make(folders);
    // Run in a child: a FIFO opened by mistake would block, and the child's alarm reports it.
    const std::string loans = testing::runInChild([this] { return joined(namesAndKinds(buildLoanDirectory(vc.console))); });
    EXPECT_EQ(loans, "[CAR     ]DLY [HOUSE   ]MLY");
    folders.expectUntouched();
}

// Each way of following the old entry leaves a trace: writing through the first two links would
// change HOUSE.MLY or TARGET, through the dangling one would create NEW outside, and opening
// either FIFO would block. The link to HOUSE.MLY is relative and so resolves inside the loan
// folder.
INSTANTIATE_TEST_SUITE_P(
    WhatStoodThere, StartUpOverAStaleListDir,
    ::testing::Values(
        StaleListDir{"a symlink to a loan file",
                     [](const LoanFolderWithOutside& f) { fs::create_symlink("HOUSE.MLY", f.listDir()); }},
        StaleListDir{"a symlink to a file outside",
                     [](const LoanFolderWithOutside& f) { fs::create_symlink(f.outside / "TARGET", f.listDir()); }},
        StaleListDir{"a dangling symlink out of the folder",
                     [](const LoanFolderWithOutside& f) { fs::create_symlink(f.outside / "NEW", f.listDir()); }},
        StaleListDir{"a FIFO", [](const LoanFolderWithOutside& f) { ASSERT_EQ(::mkfifo(f.listDir().c_str(), 0600), 0); }},
        StaleListDir{"a symlink to a FIFO outside",
                     [](const LoanFolderWithOutside& f) { fs::create_symlink(f.outside / "PIPE", f.listDir()); }}));

// The real listing command, after which something else takes LIST.DIR over before it is read.
class TakenOverListing : public CommandInterpreter {
public:
    TakenOverListing(const TempFolder& folder, std::function<void(const fs::path&)> takeOver)
        : CommandInterpreter(folder.handle()), listDir_(folder / "LIST.DIR"), takeOver_(std::move(takeOver)) {}
    // Lets the real command finish first, so the swap falls between writing and reading the
    // listing. Only this exact command line triggers it; if the program worded the command
    // differently, no swap would happen and the tests would get "no failure".
    void run(std::string_view commandLine) override {
        CommandInterpreter::run(commandLine);
        if (commandLine == "DIR > LIST.DIR") takeOver_(listDir_);
    }

private:
    fs::path listDir_;
    std::function<void(const fs::path&)> takeOver_;
};

// `make` is called with the listing already deleted, so it may create something at that path;
// `failure` is the full expected message.
struct TakeOver {
    const char* what;
    std::function<void(const fs::path& listDir, const fs::path& outside)> make;
    std::string failure;
};

void PrintTo(const TakeOver& takeOver, std::ostream* out) { *out << takeOver.what; }

class ListDirTakenOver : public ::testing::TestWithParam<TakeOver> {};

TEST_P(ListDirTakenOver, IsNeverFollowedOrWaitedOnAndIsRemovedAfterTheFailure) {
    TempFolder folder;
    LoanFolderWithOutside folders(folder);
    const TakeOver& takeOver = GetParam();
    TakenOverListing commands(folder, [&](const fs::path& listDir) {
        // Creating a link or FIFO fails while the name is taken, so the real listing goes first.
        // For the case "nothing" this removal is the whole change.
        fs::remove(listDir);
        takeOver.make(listDir, folders.outside.path());
    });
    VirtualDevice device;
    MemoryPrinter printer;
    Console console(device, printer, commands);
    const std::string failure = testing::runInChild([&] {
        try {
            buildLoanDirectory(console);
            // Both returns build a std::string, because a lambda without a declared return type
            // needs the same type from every return.
            return std::string("no failure");
        } catch (const Failure& failure) {
            return std::string(failure.what());
        }
    });
    EXPECT_EQ(failure, takeOver.failure);
    // Also shows that the cleanup removes the entry put at LIST.DIR and not what a link there
    // points to: TARGET and PIPE must still exist.
    folders.expectUntouched();
}

// TARGET is an ordinary file with content, yet the link to it is refused as "not a plain file", so
// the entry itself is judged and not its destination. An empty file passes that check and fails
// later, for having no first item.
INSTANTIATE_TEST_SUITE_P(
    ByWhat, ListDirTakenOver,
    ::testing::Values(
        TakeOver{"a FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
                 "LIST.DIR: not a plain file"},
        TakeOver{"a symlink to a FIFO outside",
                 [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside / "PIPE", at); },
                 "LIST.DIR: not a plain file"},
        TakeOver{"a symlink to a file outside",
                 [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside / "TARGET", at); },
                 "LIST.DIR: not a plain file"},
        TakeOver{"nothing", [](const fs::path&, const fs::path&) {}, "LIST.DIR: No such file or directory"},
        TakeOver{"an empty file", [](const fs::path& at, const fs::path&) { std::ofstream{at}; }, "LIST.DIR: empty"}));

// `make` prepares the folder in the parent, while `options` apply only to the child that runs the
// program. `namesAfter` is the complete folder content expected at the end.
struct ListDirFailure {
    const char* what;
    std::function<void(const TempFolder& folder)> make;
    ChildOptions options;
    std::string reason;
    std::vector<std::string> namesAfter;
};

void PrintTo(const ListDirFailure& failure, std::ostream* out) { *out << failure.what; }

class StartUpWithoutAListing : public ::testing::TestWithParam<ListDirFailure> {};

TEST_P(StartUpWithoutAListing, EndsWithTheUnknownErrorAndNamesListDirAndWhy) {
    testing::ProgramRun run;
    testing::writeLoanWithPayments(run.folder, "HOUSE.MLY", 3);
    const std::string loan = run.folder.readFile("HOUSE.MLY");
    GetParam().make(run.folder);
    // The child reports status, reason and whether the error screen was seen in one string, since
    // changes to its copy of `run` do not reach the parent.
    const std::string outcome = testing::runInChild(
        [&run] {
            std::string whatFailed;
            const int status = runProgram(run.console, &whatFailed);
            return "status " + std::to_string(status) + ", " + whatFailed +
                   (run.device.sawUnknownError() ? ", UNKNOWN ERROR shown" : ", no UNKNOWN ERROR");
        },
        GetParam().options);
    EXPECT_EQ(outcome, "status 1, " + GetParam().reason + ", UNKNOWN ERROR shown");
    // Gives the owner write permission back after the read-only case; without it the files in the
    // folder could not be deleted during cleanup.
    fs::permissions(run.folder.path(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(run.folder.names(), GetParam().namesAfter);
    EXPECT_EQ(run.folder.readFile("HOUSE.MLY"), loan);
}

// The directory named LIST.DIR is still there afterwards, so the cleanup does not delete it. The
// full disk is imitated by a limit of 100 bytes per file, which the listing exceeds; HOUSE.MLY was
// written by the parent and is not affected. The read-only folder stays readable and searchable
// for others, because the child may run as a different user.
INSTANTIATE_TEST_SUITE_P(
    Reasons, StartUpWithoutAListing,
    ::testing::Values(
        ListDirFailure{"a directory named LIST.DIR",
                       [](const TempFolder& folder) { fs::create_directory(folder / "LIST.DIR"); },
                       {}, "LIST.DIR: Is a directory", {"HOUSE.MLY", "LIST.DIR"}},
        // Modes stop only an unprivileged user: as root the child runs as nobody.
        ListDirFailure{"a read-only folder",
                       [](const TempFolder& folder) {
                           fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                                              fs::perms::others_read | fs::perms::others_exec);
                       },
                       {.unprivileged = true}, "LIST.DIR: Permission denied", {"HOUSE.MLY"}},
        ListDirFailure{"a full disk", [](const TempFolder&) {}, {.fileSizeLimit = 100}, "LIST.DIR: File too large",
                       {"HOUSE.MLY"}}));

}  // namespace
}  // namespace pennywardston
