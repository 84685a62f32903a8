// The rollback journal: its bytes tell a whole journal from one cut short; a whole one is written
// back only into the file whose change it is (every record it names holding its old or its new
// bytes), never into a file restored or replaced since; anything else of its name is discarded
// without being followed; a change stopped in place leaves a journal that takes the loan file's
// mode and owner; and a rollback stopped at any of its own I/O steps leaves the journal to finish
// it, so the file is never found torn.
#include "loan/loan_journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/failure.h"
#include "loan/loan_check.h"
#include "loan/loan_file.h"
#include "support/faulty_file_system.h"
#include "support/loan_files.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using testing::TempFolder;

const std::string kName = "HOUSE.MLY";

std::vector<JournalEntry> twoEntries() {
    JournalEntry state{4, testing::stateRecord(99700.0, 6.0f, 200.0f).encode(),
                       testing::stateRecord(99700.0, 6.0f, 250.0f).encode()};
    JournalEntry header{500, testing::headerRecord(115, 2010, 800.0f).encode(),
                        testing::headerRecord(115, 2010, 850.0f).encode()};
    return {state, header};
}

std::string asText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(JournalBytes, OnlyAWholeJournalDecodesBackToItsEntries) {
    const std::vector<std::uint8_t> whole = encodeJournal(twoEntries());
    // Magic and count, two entries of a number and two records, the checksum.
    EXPECT_EQ(whole.size(), 12u + 2u * 50u + 4u);
    const auto decoded = decodeJournal(whole);
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ((*decoded)[i].recordNumber, twoEntries()[i].recordNumber);
        EXPECT_EQ((*decoded)[i].before, twoEntries()[i].before);
        EXPECT_EQ((*decoded)[i].after, twoEntries()[i].after);
    }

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
        EXPECT_FALSE(decodeJournal(encodeJournal({JournalEntry{number, {}, {}}})).has_value()) << number;
    }
    EXPECT_FALSE(decodeJournal(encodeJournal({})).has_value());
}

TEST(JournalBytes, NamesOfJournalsAndTheirLoans) {
    EXPECT_EQ(journalNameOf("HOUSE.MLY"), ".HOUSE.MLY.pw-journal");
    EXPECT_EQ(loanFileNameOfJournal(".HOUSE.MLY.pw-journal"), "HOUSE.MLY");
    for (const char* name : {"HOUSE.MLY", ".pw-journal", "..pw-journal", ".HOUSE.MLY.pw-new", "HOUSE.MLY.pw-journal"})
        EXPECT_FALSE(loanFileNameOfJournal(name).has_value()) << name;
}

// A journal as version 3.0 wrote it: magic "PWJRNL1", the count, each record's number and old
// bytes, CRC-32 over all.
std::string versionOneJournal(const std::vector<std::pair<int, LoanRecord>>& oldRecords) {
    std::vector<JournalEntry> entries;
    for (const auto& [number, record] : oldRecords) entries.push_back(JournalEntry{number, record.encode(), {}});
    std::vector<std::uint8_t> v2 = encodeJournal(entries);
    // Rebuild in the old layout from the new one's parts.
    std::vector<std::uint8_t> v1 = {'P', 'W', 'J', 'R', 'N', 'L', '1', '\n'};
    v1.insert(v1.end(), v2.begin() + 8, v2.begin() + 12);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto at = v2.begin() + 12 + static_cast<std::ptrdiff_t>(i * 50);
        v1.insert(v1.end(), at, at + 26);
    }
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : v1) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    for (int i = 0; i < 4; ++i) v1.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return asText(v1);
}

class JournalRollBack : public ::testing::Test {
protected:
    void SetUp() override {
        testing::writeLoanWithPayments(folder, kName, 3);
        before = folder.readFile(kName);
        after = testing::withRecord(testing::withRecord(before, 4, kNewState), 500, kNewHeader);
        journal = testing::journalOfChange(before, {{4, kNewState}, {500, kNewHeader}});
        // The change as far as it got: record 4 (the state record) written, the header not yet.
        halfMade = testing::withRecord(before, 4, kNewState);
    }
    const Folder& handle() const { return folder.handle(); }
    std::string journalName() const { return journalNameOf(kName); }
    // The Failure text of rolling back, "" when it went through.
    std::string rollBackFailure() const {
        try {
            rollBackJournal(handle(), kName);
        } catch (const Failure& failure) {
            return failure.what();
        }
        return "";
    }

    const LoanRecord kNewState = testing::stateRecord(1.0, 2.0f, 3.0f);
    const LoanRecord kNewHeader = testing::headerRecord(101, 2000, 5.0f);
    // What a file that is not the change's own is told, and the start that finds it.
    const std::string kMismatch = "HOUSE.MLY: an unfinished change does not match this file (restored or replaced "
                                  "since?); restore HOUSE.MLY from a copy, then remove .HOUSE.MLY.pw-journal and check "
                                  "the folder with pennywardston --check";
    TempFolder folder;
    std::string before;
    std::string after;
    std::string journal;
    std::string halfMade;
};

TEST_F(JournalRollBack, AJournalThatMatchesTheFileIsWrittenBackAtTheNextOpenAndRemoved) {
    // Whatever the change had reached: nothing, one record, both.
    for (const std::string* found : {&before, &halfMade, &after}) {
        folder.writeFile(kName, *found);
        folder.writeFile(journalName(), journal);
        LoanFile file = LoanFile::open(handle(), kName);
        EXPECT_EQ(folder.readFile(kName), before);
        EXPECT_EQ(folder.names(), std::vector<std::string>{kName});
    }
}

TEST_F(JournalRollBack, AFileRestoredOrReplacedSinceIsLeftAsItIsWithItsJournal) {
    // A backup of an older state (two payments: record 3 is its state record, record 4 spare),
    // a later one (a fifth payment over record 4), and a new loan of the same name.
    TempFolder scratch;
    testing::writeLoanWithPayments(scratch, kName, 2, 60000.0);
    const std::string older = scratch.readFile(kName);
    testing::writeLoanWithPayments(scratch, kName, 5);
    const std::string later = scratch.readFile(kName);
    testing::writeLoan(scratch, testing::LoanTerms{});
    const std::string newLoan = scratch.readFile(kName);
    for (const std::string* restored : {&older, &later, &newLoan}) {
        folder.writeFile(kName, *restored);
        folder.writeFile(journalName(), journal);
        EXPECT_EQ(rollBackFailure(), kMismatch);
        EXPECT_EQ(folder.readFile(kName), *restored);
        EXPECT_EQ(folder.readFile(journalName()), journal);
        // The program will not open it either, and still writes nothing.
        EXPECT_THROW(LoanFile::open(handle(), kName), Failure);
        EXPECT_EQ(folder.readFile(kName), *restored);
    }
    // The copy restored and the journal removed, as the message says: the file is kept as it is.
    ASSERT_EQ(::unlink((folder / journalName()).c_str()), 0);
    EXPECT_EQ(rollBackFailure(), "");
    EXPECT_EQ(folder.readFile(kName), newLoan);
}

// A record a write stored part of holds each byte as before or as after the change: the
// change's own, rolled back. Any other byte, even in one figure alone, is not the change's.
TEST_F(JournalRollBack, ARecordOfOldAndNewBytesIsTheChangesOwnAnyOtherByteIsNot) {
    const LoanRecord::Bytes old = testing::recordIn(before, 4).encode();
    const LoanRecord::Bytes changed = kNewState.encode();
    auto mixed = [&](auto takesNew) {
        LoanRecord::Bytes bytes = old;
        for (std::size_t at = 0; at < bytes.size(); ++at)
            if (takesNew(at)) bytes[at] = changed[at];
        return bytes;
    };
    LoanRecord otherEscrow = testing::recordIn(before, 4);
    otherEscrow.escrow = 75.0f;  // its bytes 00 00 96 42; old 00 00 48 42, new 00 00 40 40
    struct Case {
        const char* what;
        LoanRecord::Bytes record4;
        bool theChanges;
    };
    const Case cases[] = {
        {"its first 16 bytes written", mixed([](std::size_t at) { return at < 16; }), true},
        {"every other byte written", mixed([](std::size_t at) { return at % 2 == 0; }), true},
        {"the escrow neither old nor new", otherEscrow.encode(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string found = before;
        found.replace(3 * LoanRecord::kSize, LoanRecord::kSize, reinterpret_cast<const char*>(c.record4.data()),
                      LoanRecord::kSize);
        folder.writeFile(kName, found);
        folder.writeFile(journalName(), journal);
        if (c.theChanges) {
            EXPECT_EQ(rollBackFailure(), "");
            EXPECT_EQ(folder.readFile(kName), before);
            EXPECT_EQ(folder.names(), std::vector<std::string>{kName});
        } else {
            EXPECT_EQ(rollBackFailure(), kMismatch);
            EXPECT_EQ(folder.readFile(kName), found);
            EXPECT_EQ(folder.readFile(journalName()), journal);
        }
    }
}

// The old bytes go back only where the file differs from them, so a page of the file that was
// never written (a hole, which a full disk has no room for) is not written now.
TEST_F(JournalRollBack, OnlyTheBytesThatDifferAreWrittenBack) {
    // Record 4 with its balance (bytes 4 to 11) written: 49700.0 and 1.0 differ in bytes 8 to 11.
    const LoanRecord::Bytes old = testing::recordIn(before, 4).encode();
    const LoanRecord::Bytes changed = kNewState.encode();
    std::string found = before;
    for (std::size_t at = 4; at < 12; ++at) found[3 * LoanRecord::kSize + at] = static_cast<char>(changed[at]);
    ASSERT_NE(old[8], changed[8]);
    ASSERT_EQ(old[7], changed[7]);
    folder.writeFile(kName, found);
    folder.writeFile(journalName(), journal);
    testing::FaultyFileSystem faulty;
    rollBackJournal(faulty.watch(handle()), kName);
    ASSERT_EQ(faulty.writes().size(), 1u);
    EXPECT_EQ(faulty.writes()[0].name, kName);
    EXPECT_EQ(faulty.writes()[0].offset, 3 * 24 + 8);
    EXPECT_EQ(faulty.writes()[0].size, 4u);
    EXPECT_EQ(folder.readFile(kName), before);
}

TEST_F(JournalRollBack, AJournalCutShortIsDiscardedAndTheFileLeftAsItIs) {
    folder.writeFile(kName, halfMade);
    folder.writeFile(journalName(), journal.substr(0, journal.size() - 1));
    EXPECT_TRUE(rollBackJournal(handle(), kName));
    EXPECT_EQ(folder.readFile(kName), halfMade);
    EXPECT_EQ(folder.names(), std::vector<std::string>{kName});
    EXPECT_FALSE(rollBackJournal(handle(), kName));
}

// The largest journal names every record of the file. A file one byte longer is no journal the
// program wrote, however whole its first bytes are: the reader calls it cut short and the next
// open removes it, leaving the file as it is.
TEST_F(JournalRollBack, AJournalOfEveryRecordIsWholeAndOneByteLongerIsNot) {
    std::vector<std::pair<int, LoanRecord>> everyRecord;
    for (int number = 1; number <= kLoanRecordCount; ++number) everyRecord.emplace_back(number, kNewState);
    const std::string largest = testing::journalOfChange(before, everyRecord);
    ASSERT_EQ(largest.size(), 12u + 500u * 50u + 4u);
    struct Case {
        const char* what;
        std::string journal;
        std::string checked;
        std::string opened;
    };
    const Case cases[] = {
        {"the largest journal", largest, std::string(kRollBackWaits), before},
        {"one byte longer", largest + std::string(1, '\0'), std::string(kJournalCutShort), halfMade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.writeFile(kName, halfMade);
        folder.writeFile(journalName(), c.journal);
        EXPECT_EQ(checkLoanFile(handle(), kName).finding, c.checked);
        LoanFile::open(handle(), kName);
        EXPECT_EQ(testing::firstDifferentRecord(folder.readFile(kName), c.opened), 0);
        EXPECT_EQ(folder.names(), std::vector<std::string>{kName});
    }
}

TEST_F(JournalRollBack, ALinkOrAFifoOfTheJournalsNameIsRemovedWithoutBeingFollowedOrOpened) {
    TempFolder elsewhere;
    folder.writeFile(kName, halfMade);
    // A whole journal behind a symlink is not ours to follow: the link goes, its target stays.
    elsewhere.writeFile("target", journal);
    std::filesystem::create_symlink(elsewhere / "target", folder / journalName());
    EXPECT_TRUE(rollBackJournal(handle(), kName));
    EXPECT_EQ(folder.readFile(kName), halfMade);
    EXPECT_EQ(folder.names(), std::vector<std::string>{kName});
    EXPECT_TRUE(elsewhere.exists("target"));

    ASSERT_EQ(::mkfifo((folder / journalName()).c_str(), 0600), 0);
    EXPECT_TRUE(rollBackJournal(handle(), kName));
    EXPECT_EQ(folder.names(), std::vector<std::string>{kName});
}

TEST_F(JournalRollBack, AFolderOfTheJournalsNameStopsTheOpenWithWhatToDo) {
    folder.writeFile(kName, halfMade);
    std::filesystem::create_directory(folder / journalName());
    EXPECT_EQ(rollBackFailure(), "HOUSE.MLY: .HOUSE.MLY.pw-journal is not a plain file; remove it");
    EXPECT_EQ(folder.readFile(kName), halfMade);
    EXPECT_TRUE(std::filesystem::is_directory(folder / journalName()));
}

TEST_F(JournalRollBack, AJournalOfVersion3IsBoundByTheFiguresThatVersionChangedTogether) {
    const std::string v1 = versionOneJournal({{4, testing::recordIn(before, 4)}, {500, testing::recordIn(before, 500)}});
    // What 3.0 wrote: the state record's escrow, then the header's minimum payment.
    LoanRecord state = testing::recordIn(before, 4);
    state.escrow = 75.0f;
    LoanRecord header = testing::recordIn(before, 500);
    header.amount = 900.0f;
    for (const std::string& found : {testing::withRecord(before, 4, state),
                                     testing::withRecord(testing::withRecord(before, 4, state), 500, header)}) {
        folder.writeFile(kName, found);
        folder.writeFile(journalName(), v1);
        EXPECT_EQ(rollBackFailure(), "");
        EXPECT_EQ(folder.readFile(kName), before);
        EXPECT_EQ(folder.names(), std::vector<std::string>{kName});
    }
    // Any other difference is not that change: a payment over the state record.
    folder.writeFile(kName, testing::withRecord(before, 4, testing::paymentRecord(405, 1990, 49700.0, 9.5f, 50.0f, 150.0f)));
    folder.writeFile(journalName(), v1);
    EXPECT_NE(rollBackFailure(), "");
    EXPECT_EQ(folder.readFile(journalName()), v1);
}

TEST_F(JournalRollBack, AChangeStoppedInPlaceLeavesAJournalWithTheLoansModeAndOwner) {
    ASSERT_EQ(::chmod((folder / kName).c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown((folder / kName).c_str(), 4242, 4343), 0);
    }
    // The kill that falls on the second write in place: the journal whole, the first record
    // written.
    const std::string loanBytes = folder.readFile(kName);
    for (long step = 0;; ++step) {
        ASSERT_LT(step, 100) << "no kill left the change half made";
        folder.writeFile(kName, loanBytes);
        std::filesystem::remove(folder / journalName());
        testing::FaultyFileSystem faulty;
        LoanFile file = LoanFile::open(faulty.watch(handle()), kName);
        faulty.killAt(faulty.count() + step);
        EXPECT_THROW(file.writeTogether({{4, kNewState}, {500, kNewHeader}}), testing::SimulatedKill);
        if (folder.readFile(kName) == halfMade && folder.exists(journalName())) break;
    }
    struct stat status {};
    ASSERT_EQ(::stat((folder / journalName()).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    if (root) {
        EXPECT_EQ(status.st_uid, 4242u);
        EXPECT_EQ(status.st_gid, 4343u);
    }
    EXPECT_EQ(folder.readFile(journalName()), journal);
    EXPECT_EQ(folder.readFile(kName), halfMade);
    // The next open finds it as it was.
    LoanFile file = LoanFile::open(handle(), kName);
    EXPECT_EQ(folder.readFile(kName), before);
    EXPECT_EQ(folder.names(), std::vector<std::string>{kName});
}

// The rollback failing or killed at each of its own I/O steps: whatever it had done, the journal
// is still there for the next open, which finds the file exactly as before the change.
TEST_F(JournalRollBack, ARollBackStoppedAtAnyOfItsStepsIsFinishedByTheNextOpen) {
    long steps = 0;
    for (bool kill : {false, true}) {
        for (long step = 0;; ++step) {
            SCOPED_TRACE((kill ? "killed at I/O " : "failing at I/O ") + std::to_string(step));
            folder.writeFile(kName, halfMade);
            folder.writeFile(journalName(), journal);
            testing::FaultyFileSystem faulty;
            const Folder watched = faulty.watch(handle());
            if (kill) {
                faulty.killAt(step);
            } else {
                faulty.failAt(step);
            }
            bool stopped = false;
            try {
                rollBackJournal(watched, kName);
            } catch (const Failure& failure) {
                stopped = true;
                EXPECT_EQ(std::string(failure.what()).rfind("HOUSE.MLY: ", 0), 0u) << failure.what();
            } catch (const testing::SimulatedKill&) {
                stopped = true;
            }
            if (stopped) {
                EXPECT_TRUE(folder.exists(journalName()) || folder.readFile(kName) == before);
            }
            // A crash of the machine there instead: whatever it leaves, the next open finishes it.
            if (kill) {
                for (const testing::FolderImage& image : faulty.crashImages()) {
                    TempFolder crashed;
                    for (const auto& [name, bytes] : image) crashed.writeFile(name, bytes);
                    LoanFile::open(crashed.handle(), kName);
                    EXPECT_EQ(crashed.readFile(kName), before);
                    EXPECT_EQ(crashed.names(), std::vector<std::string>{kName});
                }
            }
            LoanFile::open(handle(), kName);
            EXPECT_EQ(folder.readFile(kName), before);
            EXPECT_EQ(folder.names(), std::vector<std::string>{kName});
            if (!stopped) {
                steps = step;
                break;
            }
        }
    }
    // The journal looked for, opened, looked at and read; the file opened, looked at and read;
    // the one record of the two that the change had reached written back, the file synced; the
    // journal removed and the folder synced.
    EXPECT_EQ(steps, 11);
}

TEST(OrphanJournals, AJournalWhoseLoanIsGoneIsFoundAndRemovedAtStartUp) {
    TempFolder folder;
    testing::writeLoanWithPayments(folder, "CAR.DLY", 1);
    const std::string bytes = folder.readFile("CAR.DLY");
    const std::string journal = testing::journalOfChange(bytes, {{2, testing::stateRecord(1.0, 2.0f, 3.0f)}});
    folder.writeFile(journalNameOf("CAR.DLY"), journal);
    folder.writeFile(journalNameOf("HOUSE.MLY"), journal);
    std::filesystem::create_directory(folder / journalNameOf("BOAT.MLY"));
    EXPECT_EQ(orphanJournals(folder.handle()),
              (std::vector<std::string>{".BOAT.MLY.pw-journal", ".HOUSE.MLY.pw-journal"}));
    removeOrphanJournals(folder.handle());
    // The journal of a loan still there stays for its rollback; a folder is not ours to remove.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{".BOAT.MLY.pw-journal", ".CAR.DLY.pw-journal", "CAR.DLY"}));
}

// Names of a journal's shape whose loan part is no name of a file ("", ".", ".."): no loan's
// journal, so never looked up as one, never removed, and no failure of the start-up.
TEST(OrphanJournals, AJournalsShapeAroundNoFileNameIsNoJournal) {
    TempFolder folder;
    for (const char* name : {"..pw-journal", "...pw-journal", "....pw-journal"}) folder.writeFile(name, name);
    folder.writeFile(journalNameOf("CAR.DLY"), "");
    EXPECT_EQ(orphanJournals(folder.handle()), std::vector<std::string>{".CAR.DLY.pw-journal"});
    removeOrphanJournals(folder.handle());
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"....pw-journal", "...pw-journal", "..pw-journal"}));
    for (const char* name : {"..pw-journal", "...pw-journal", "....pw-journal"}) EXPECT_EQ(folder.readFile(name), name);
}

TEST(OrphanJournals, ANewLoanNeverTakesTheJournalOfAnEarlierLoanOfItsName) {
    TempFolder folder;
    // HOUSE.MLY was moved away during a change; its journal stayed behind.
    testing::writeLoanWithPayments(folder, "HOUSE.MLY", 3);
    const std::string old = folder.readFile("HOUSE.MLY");
    folder.writeFile(journalNameOf("HOUSE.MLY"),
                     testing::journalOfChange(old, {{4, testing::stateRecord(1.0, 2.0f, 3.0f)},
                                                    {500, testing::headerRecord(315, 2019, 1050.0f)}}));
    ASSERT_EQ(::unlink((folder / "HOUSE.MLY").c_str()), 0);

    const testing::LoanTerms terms;
    createLoanFile(folder.handle(), "HOUSE.MLY", terms.recordsAfter(0)[0], terms.header());
    EXPECT_EQ(folder.names(), std::vector<std::string>{"HOUSE.MLY"});
    const std::string created = folder.readFile("HOUSE.MLY");
    LoanFile::open(folder.handle(), "HOUSE.MLY");
    EXPECT_EQ(folder.readFile("HOUSE.MLY"), created);
    EXPECT_TRUE(testing::recordIn(created, 500).sameBytes(terms.header()));
}

}  // namespace
}  // namespace pennywardston
