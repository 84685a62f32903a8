// The rollback journal: its bytes tell a whole journal from one cut short, a whole one found at
// the next open is written back, anything else of its name is discarded without being followed,
// and a change stopped in place leaves a journal that takes the loan file's mode and owner.
#include "loan/loan_journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "loan/loan_file.h"
#include "support/loan_files.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using testing::TempFolder;

std::vector<JournalEntry> twoEntries() {
    JournalEntry state{4, testing::stateRecord(99700.0, 6.0f, 200.0f).encode()};
    JournalEntry header{500, testing::headerRecord(115, 2010, 800.0f).encode()};
    return {state, header};
}

TEST(JournalBytes, OnlyAWholeJournalDecodesBackToItsEntries) {
    const std::vector<std::uint8_t> whole = encodeJournal(twoEntries());
    EXPECT_EQ(whole.size(), 12u + 2u * 26u + 4u);
    const auto decoded = decodeJournal(whole);
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->size(), 2u);
    EXPECT_EQ((*decoded)[0].recordNumber, 4);
    EXPECT_EQ((*decoded)[0].before, twoEntries()[0].before);
    EXPECT_EQ((*decoded)[1].recordNumber, 500);
    EXPECT_EQ((*decoded)[1].before, twoEntries()[1].before);

    // Cut short anywhere, one byte changed anywhere, or a byte too many: not a journal.
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(decodeJournal(std::span(whole).first(length)).has_value()) << "cut at " << length;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::vector<std::uint8_t> damaged = whole;
        damaged[at] ^= 0x10;
        EXPECT_FALSE(decodeJournal(damaged).has_value()) << "byte " << at;
    }
    std::vector<std::uint8_t> longer = whole;
    longer.push_back(0);
    EXPECT_FALSE(decodeJournal(longer).has_value());
}

TEST(JournalBytes, RecordNumbersOutsideTheFileAndEmptyJournalsAreRefused) {
    for (int number : {0, 501, 65535}) {
        EXPECT_FALSE(decodeJournal(encodeJournal({JournalEntry{number, {}}})).has_value()) << number;
    }
    EXPECT_FALSE(decodeJournal(encodeJournal({})).has_value());
}

class JournalRollBack : public ::testing::Test {
protected:
    void SetUp() override {
        testing::writeLoanWithPayments(folder, "HOUSE.MLY", 3);
        before = folder.readFile("HOUSE.MLY");
        // The change as far as it got: record 4 (the state record) written, the header not yet.
        folder.writeFile("HOUSE.MLY", testing::withRecord(before, 4, testing::stateRecord(1.0, 2.0f, 3.0f)));
    }
    std::filesystem::path loan() const { return folder / "HOUSE.MLY"; }
    std::filesystem::path journal() const { return journalPathOf(loan()); }
    void writeJournalBytes(const std::vector<std::uint8_t>& bytes) const {
        folder.writeFile(journal().filename().string(), std::string(bytes.begin(), bytes.end()));
    }
    std::vector<JournalEntry> oldRecords() const {
        return {JournalEntry{4, testing::recordIn(before, 4).encode()},
                JournalEntry{500, testing::recordIn(before, 500).encode()}};
    }

    TempFolder folder;
    std::string before;
};

TEST_F(JournalRollBack, AWholeJournalIsWrittenBackAtTheNextOpenAndRemoved) {
    writeJournalBytes(encodeJournal(oldRecords()));
    LoanFile file = LoanFile::open(loan());
    EXPECT_EQ(folder.readFile("HOUSE.MLY"), before);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"HOUSE.MLY"});
}

TEST_F(JournalRollBack, AJournalCutShortIsDiscardedAndTheFileLeftAsItIs) {
    const std::string changed = folder.readFile("HOUSE.MLY");
    std::vector<std::uint8_t> bytes = encodeJournal(oldRecords());
    bytes.pop_back();
    writeJournalBytes(bytes);
    EXPECT_TRUE(rollBackJournal(loan(), nullptr));
    EXPECT_EQ(folder.readFile("HOUSE.MLY"), changed);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"HOUSE.MLY"});
    EXPECT_FALSE(rollBackJournal(loan(), nullptr));
}

TEST_F(JournalRollBack, ALinkOrAFifoOfTheJournalsNameIsRemovedWithoutBeingFollowedOrOpened) {
    TempFolder elsewhere;
    const std::string changed = folder.readFile("HOUSE.MLY");
    // A whole journal behind a symlink is not ours to follow: the link goes, its target stays.
    elsewhere.writeFile("target", std::string(reinterpret_cast<const char*>(encodeJournal(oldRecords()).data()),
                                              encodeJournal(oldRecords()).size()));
    std::filesystem::create_symlink(elsewhere / "target", journal());
    EXPECT_TRUE(rollBackJournal(loan(), nullptr));
    EXPECT_EQ(folder.readFile("HOUSE.MLY"), changed);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"HOUSE.MLY"});
    EXPECT_TRUE(elsewhere.exists("target"));

    ASSERT_EQ(::mkfifo(journal().c_str(), 0600), 0);
    EXPECT_TRUE(rollBackJournal(loan(), nullptr));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"HOUSE.MLY"});
}

TEST_F(JournalRollBack, AChangeStoppedInPlaceLeavesAJournalWithTheLoansModeAndOwner) {
    folder.writeFile("HOUSE.MLY", before);
    ASSERT_EQ(::chmod(loan().c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(loan().c_str(), 4242, 4343), 0);
    }
    {
        IoFaults faults;
        LoanFile file = LoanFile::open(loan(), &faults);
        // Two reads of the old records and four journal steps come first; the kill falls on
        // the second write in place.
        faults.killAt(faults.count() + 7);
        auto state = testing::stateRecord(1.0, 2.0f, 3.0f);
        auto header = testing::headerRecord(101, 2000, 5.0f);
        EXPECT_THROW(file.writeTogether({{4, state}, {500, header}}), SimulatedKill);
    }
    struct stat status {};
    ASSERT_EQ(::stat(journal().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    if (root) {
        EXPECT_EQ(status.st_uid, 4242u);
        EXPECT_EQ(status.st_gid, 4343u);
    }
    EXPECT_NE(folder.readFile("HOUSE.MLY"), before);
    // The next open finds it as it was.
    LoanFile file = LoanFile::open(loan());
    EXPECT_EQ(folder.readFile("HOUSE.MLY"), before);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"HOUSE.MLY"});
}

}  // namespace
}  // namespace pennywardston
