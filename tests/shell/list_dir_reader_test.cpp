#include "shell/list_dir_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/failure.h"
#include "support/loan_files.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using testing::VirtualConsole;

std::vector<std::string> namesAndKinds(const LoanDirectory& directory) {
    std::vector<std::string> result;
    for (const LoanEntry& entry : directory.entries()) result.push_back("[" + entry.name + "]" + entry.kind);
    return result;
}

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

TEST(ReadListingFailures, AnEmptyListingFailsOnItsFirstItem) {
    EXPECT_THROW(readListing(""), Failure);
    EXPECT_NO_THROW(readListing("\r\n"));
}

TEST(ReadListingLimits, MoreThanTwentyOneLoansAreCountedBeyondTheSlots) {
    std::string listing;
    for (int i = 0; i < 30; ++i) listing += "LOAN" + std::to_string(10 + i) + "   MLY         12,000\r\n";
    LoanDirectory directory = readListing(listing);
    EXPECT_EQ(directory.count(), 30);
    EXPECT_EQ(directory.entries().size(), 21u);
    EXPECT_EQ(directory.entries().back().name, "LOAN30  ");
    EXPECT_TRUE(directory.overLimit());
}

TEST(ReadListingLimits, ArbitraryBytesNeverCrash) {
    // Unterminated quotes, lone line feeds, control bytes and items at the very end.
    const std::vector<std::string> listings = {
        "\"", "\"unterminated HOUSE    MLY 1", ",,,,", "\r", "\n\n\n", std::string(1, '\0'), "\t\t\t",
        std::string("ABCDEFGH\0MLY 1234", 17), "ABCDEFGHIJKLM", "      \"      \"        ", "\xff\xfe\xfd MLY 12345678"};
    for (const std::string& listing : listings) EXPECT_NO_THROW(readListing(listing)) << listing;
    std::string bytes;
    for (int i = 0; i < 4096; ++i) {
        bytes += static_cast<char>((i * 131 + 7) % 256);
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
    vc.folder.writeFile("LIST.DIR", "OLD      MLY   stale listing of another day\r\n");
    LoanDirectory directory = buildLoanDirectory(vc.console);
    EXPECT_EQ(namesAndKinds(directory), (std::vector<std::string>{"[CAR     ]DLY", "[HOUSE   ]MLY"}));
    EXPECT_FALSE(vc.folder.exists("LIST.DIR"));
    EXPECT_EQ(vc.folder.names(), (std::vector<std::string>{"CAR.DLY", "HOUSE.MLY", "NOTES.TXT", "boat.mly"}));
}

TEST_F(BuildLoanDirectory, AnEmptyFolderGivesNoLoans) {
    LoanDirectory directory = buildLoanDirectory(vc.console);
    EXPECT_TRUE(directory.empty());
    EXPECT_EQ(directory.lastIndex(), -1);
    EXPECT_TRUE(vc.folder.names().empty());
}

TEST_F(BuildLoanDirectory, TwentyLoansAreWithinTheLimitAndTwentyOneAreNot) {
    for (int i = 0; i < 20; ++i) testing::writeLoanWithPayments(vc.folder, "L" + std::to_string(i) + ".MLY", 0);
    LoanDirectory twenty = buildLoanDirectory(vc.console);
    EXPECT_EQ(twenty.count(), 20);
    EXPECT_FALSE(twenty.overLimit());
    testing::writeLoanWithPayments(vc.folder, "EXTRA.DLY", 0);
    EXPECT_TRUE(buildLoanDirectory(vc.console).overLimit());
}

}  // namespace
}  // namespace pennywardston
