#include "loan/loan_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "loan/loan_file.h"
#include "loan/loan_journal.h"
#include "support/folder_lock_in_child.h"
#include "support/loan_files.h"
#include "support/temp_folder.h"
#include "tasks/folder_check.h"

namespace pennywardston {
namespace {

using namespace testing;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Records 1, 2, ... as given, zero records up to 499, the header at 500 (index 0 unused).
std::vector<LoanRecord> loanRecords(const std::vector<LoanRecord>& records,
                                    const LoanRecord& header = headerRecord(315, 2019, 1050.0f)) {
    // One slot more than there are records, so that a record's number is its index. The header is
    // stored last and must stay so: a list of 500 records would have its last one overwritten by
    // it, and a longer list would run past the end.
    std::vector<LoanRecord> all(static_cast<std::size_t>(kLoanRecordCount) + 1);
    for (std::size_t k = 0; k < records.size(); ++k) all[k + 1] = records[k];
    all[kHeaderRecord] = header;
    return all;
}

// The money fields are fixed, finite values, so only the date, or a field a test alters, can be at
// fault. The default year 2019 is no leap year: 29 February has to pass 2020, as paid(229, 2020)
// does.
LoanRecord paid(std::int16_t monthDay, std::int16_t year = 2019) {
    return paymentRecord(monthDay, year, 1000.0, 7.25f, 210.0f, 1050.0f);
}

// The loan file's bytes as the reader read them; "" when it read none.
std::string bytesOf(const LoanCheck& check) {
    std::string bytes;
    for (std::size_t k = 1; k < check.records.size(); ++k) {
        const LoanRecord::Bytes record = check.records[k].encode();
        bytes.append(record.begin(), record.end());
    }
    return bytes;
}

TEST(LoanCheck, AWholeLoanGivesItsPaymentsAndBalance) {
    struct Case {
        std::vector<LoanRecord> records;
        int payments;
        double balance;
    };
    std::vector<LoanRecord> full;
    for (int k = 0; k < kLastPaymentRecord - 1; ++k) full.push_back(paid(415));
    full.push_back(stateRecord(12.5, 7.25f, 210.0f));
    std::vector<LoanRecord> withSpare = {paid(415), stateRecord(900.0, 7.25f, 210.0f),
                                         // a deleted payment's old state record, never read
                                         LoanRecord{0, 0, 899.5, 7.25f, 210.0f, 1050.0f}};
    const std::vector<Case> cases = {
        {{stateRecord(120000.0, 7.25f, 210.0f)}, 0, 120000.0},
        {{paid(415), paid(229, 2020), paid(1231), stateRecord(-86.91, 0.0f, 0.0f)}, 3, -86.91},
        {withSpare, 1, 900.0},
        {full, 498, 12.5},  // the state record in the last record before the header
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payments);
        const LoanCheck check = checkLoanRecords(loanRecords(c.records));
        EXPECT_EQ(check.finding, "");
        EXPECT_TRUE(check.whole());
        EXPECT_EQ(check.payments, c.payments);
        EXPECT_EQ(check.balance, c.balance);
        EXPECT_EQ(check.records.size(), 501u);
    }
}

TEST(LoanCheck, TheFirstFaultOfADamagedLoanIsNamed) {
    struct Case {
        std::vector<LoanRecord> records;
        LoanRecord header;
        std::string finding;
    };
    const LoanRecord header = headerRecord(315, 2019, 1050.0f);
    const LoanRecord state = stateRecord(1000.0, 7.25f, 210.0f);
    std::vector<LoanRecord> allPayments(static_cast<std::size_t>(kLastPaymentRecord), paid(415));
    LoanRecord nanBalance = state;
    nanBalance.balance = kNaN;
    LoanRecord infiniteRate = paid(415);
    infiniteRate.rate = -kInfinity;
    LoanRecord nanAmount = paid(515);
    nanAmount.amount = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {allPayments, header, "no state record (no record from 1 to 499 has month-day 0)"},
        {{paid(415), paid(-515), state}, header, "record 2 has month-day -515 (a payment's is above 0)"},
        {{paid(415), state, paid(615)}, header,
         "record 3 has month-day 615 after the state record 2 (a spare record's is 0)"},
        {{paid(415), state, paid(-515)}, header,
         "record 3 has month-day -515 after the state record 2 (a spare record's is 0)"},
        {{paid(1345), state}, header, "record 1 holds no real date (month-day 1345, year 2019)"},
        {{paid(415), paid(231), state}, header, "record 2 holds no real date (month-day 231, year 2019)"},
        {{paid(229, 2019), state}, header, "record 1 holds no real date (month-day 229, year 2019)"},
        {{paid(431), state}, header, "record 1 holds no real date (month-day 431, year 2019)"},
        {{paid(400), state}, header, "record 1 holds no real date (month-day 400, year 2019)"},
        {{paid(415, 0), state}, header, "record 1 holds no real date (month-day 415, year 0)"},
        {{paid(415, 10000), state}, header, "record 1 holds no real date (month-day 415, year 10000)"},
        {{paid(415), nanBalance}, header, "record 2 (the state record): the balance is not a number"},
        {{infiniteRate, state}, header, "record 1: the rate is infinite"},
        {{paid(415), nanAmount, state}, header, "record 2: the amount is not a number"},
        {{state}, headerRecord(315, 2019, 0.0f), "the header (record 500) holds no minimum payment"},
        {{state}, headerRecord(315, 2019, kInfinity), "the header (record 500) holds no minimum payment"},
        {{state}, headerRecord(1315, 2019, 1050.0f),
         "the header (record 500) holds no real origination date (month-day 1315, year 2019)"},
        // Never read, but never written so by anything either.
        {{paid(415), state, LoanRecord{0, 0, kNaN, kInfinity, 0.0f, 1050.0f}}, header,
         "record 3: the balance is not a number"},
        {{state}, LoanRecord{315, 2019, 0.0, 0.0f, -kInfinity, 1050.0f}, "record 500 (the header): the escrow is infinite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finding);
        const LoanCheck check = checkLoanRecords(loanRecords(c.records, c.header));
        EXPECT_FALSE(check.whole());
        EXPECT_EQ(check.finding, c.finding);
        EXPECT_TRUE(check.records.empty());
    }
}

TEST(LoanCheck, TheLineShowsTheBalanceAsTheSummaryDoes) {
    // Filled in by hand, with no records, since the line is made from the name, the finding, the
    // payments and the balance.
    LoanCheck six;
    six.payments = 6;
    six.balance = 119144.905;  // rounds up, as the summary's mask rounds it
    EXPECT_EQ(loanCheckLine("HOUSE.MLY", six), "HOUSE.MLY: ok (6 payments, balance 119144.91)");
    LoanCheck one;
    // One payment also checks the singular, "1 payment".
    one.payments = 1;
    one.balance = 1234567.891;  // wider than the summary's field: shown in full, without the "%"
    EXPECT_EQ(loanCheckLine("CAR.DLY", one), "CAR.DLY: ok (1 payment, balance 1234567.89)");
    LoanCheck damaged;
    damaged.finding = "the header (record 500) holds no minimum payment";
    EXPECT_EQ(loanCheckLine("X.MLY", damaged), "X.MLY: the header (record 500) holds no minimum payment");
}

TEST(LoanCheckFile, WhatIsNotALoanFileIsNamedWithoutWaitingOnIt) {
    TempFolder folder;
    writeLoanWithPayments(folder, "HOUSE.MLY", 6, 120000.0);
    std::filesystem::create_symlink(folder / "HOUSE.MLY", folder / "LINK.MLY");
    folder.writeFile("SHORT.MLY", std::string(100, 'x'));
    folder.writeFile("LONG.MLY", std::string(12001, '\0'));
    std::filesystem::create_directory(folder / "DIR.MLY");
    ASSERT_EQ(::mkfifo((folder / "PIPE.MLY").c_str(), 0600), 0);
    writeLoanWithPayments(folder, "HALF.MLY", 2);
    folder.writeFile(journalNameOf("HALF.MLY"), "");

    struct Case {
        std::string name;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"HOUSE.MLY", "HOUSE.MLY: ok (6 payments, balance 119400.00)"},
        {"LINK.MLY", "LINK.MLY: ok (6 payments, balance 119400.00)"},
        {"GONE.MLY", "GONE.MLY: No such file or directory"},
        {"SHORT.MLY", "SHORT.MLY: not a loan file (100 bytes; a loan file has 12000)"},
        {"LONG.MLY", "LONG.MLY: not a loan file (12001 bytes; a loan file has 12000)"},
        {"DIR.MLY", "DIR.MLY: not a loan file (a folder)"},
        {"PIPE.MLY", "PIPE.MLY: not a loan file (a FIFO)"},
        {"HALF.MLY",
         "HALF.MLY: an unfinished change never began (its journal is cut short); starting pennywardston in this "
         "folder removes it"},
    };
    for (const Case& c : cases) EXPECT_EQ(loanCheckLine(c.name, checkLoanFile(folder.handle(), c.name)), c.line);
}

// A journal beside the file: the three cases a user acts on differently, and never "ok".
TEST(LoanCheckFile, AJournalIsToldApartAndTheLoanIsNeverWhole) {
    TempFolder folder;
    writeLoanWithPayments(folder, "HOUSE.MLY", 3);
    const std::string before = folder.readFile("HOUSE.MLY");
    const LoanRecord newState = stateRecord(1.0, 2.0f, 3.0f);
    const std::string journal = journalOfChange(before, {{4, newState}});
    TempFolder scratch;
    writeLoanWithPayments(scratch, "HOUSE.MLY", 2);
    const std::string backup = scratch.readFile("HOUSE.MLY");

    struct Case {
        const char* what;
        std::string file;
        std::function<void()> journal;
        std::string finding;
    };
    const std::string name = journalNameOf("HOUSE.MLY");
    const std::vector<Case> cases = {
        {"the change's own file, as before it", before, [&] { folder.writeFile(name, journal); },
         std::string(kRollBackWaits)},
        {"the change's own file, as after it", withRecord(before, 4, newState), [&] { folder.writeFile(name, journal); },
         std::string(kRollBackWaits)},
        {"a backup restored over it", backup, [&] { folder.writeFile(name, journal); },
         "an unfinished change does not match this file (restored or replaced since?); restore HOUSE.MLY from a "
         "copy, then remove .HOUSE.MLY.pw-journal and check the folder with pennywardston --check"},
        {"a folder of the journal's name", before, [&] { std::filesystem::create_directory(folder / name); },
         ".HOUSE.MLY.pw-journal is not a plain file; remove it"},
        {"a symlink of the journal's name", before, [&] { std::filesystem::create_symlink("elsewhere", folder / name); },
         ".HOUSE.MLY.pw-journal is not a plain file; remove it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder / name);
        folder.writeFile("HOUSE.MLY", c.file);
        c.journal();
        const LoanCheck check = checkLoanFile(folder.handle(), "HOUSE.MLY");
        EXPECT_EQ(check.finding, c.finding);
        EXPECT_TRUE(check.records.empty());
        EXPECT_EQ(folder.readFile("HOUSE.MLY"), c.file);
    }
}

// While another program holds the folder, a journal beside the loan is most likely its change
// under way, and a start of pennywardston would be refused: the reader says to try again. A file
// the journal does not match, or an entry of its name that is no plain file, is told as ever.
TEST(LoanCheckFile, WhileAnotherProgramHoldsTheFolderAJournalIsAChangeUnderWay) {
    TempFolder folder;
    writeLoanWithPayments(folder, "HOUSE.MLY", 3);
    const std::string before = folder.readFile("HOUSE.MLY");
    const LoanRecord newState = stateRecord(1.0, 2.0f, 3.0f);
    const std::string journal = journalOfChange(before, {{4, newState}});
    TempFolder scratch;
    writeLoanWithPayments(scratch, "HOUSE.MLY", 2);
    const std::string backup = scratch.readFile("HOUSE.MLY");
    const std::string name = journalNameOf("HOUSE.MLY");
    const std::string underWay =
        "a change is being made to it (another pennywardston is working in this folder); try again when it is done";

    struct Case {
        const char* what;
        std::string file;
        std::string journal;
        std::string whileHeld;
        std::string once;  // once the other program is gone
    };
    const std::vector<Case> cases = {
        {"a whole journal, the file as before", before, journal, underWay, std::string(kRollBackWaits)},
        {"a whole journal, the file half written", withRecord(before, 4, newState).substr(0, 3 * 24 + 10) +
                                                       before.substr(3 * 24 + 10),
         journal, underWay, std::string(kRollBackWaits)},
        {"a journal still being written", before, journal.substr(0, 20), underWay, std::string(kJournalCutShort)},
        {"a backup restored over it", backup, journal,
         "an unfinished change does not match this file (restored or replaced since?); restore HOUSE.MLY from a "
         "copy, then remove .HOUSE.MLY.pw-journal and check the folder with pennywardston --check",
         "an unfinished change does not match this file (restored or replaced since?); restore HOUSE.MLY from a "
         "copy, then remove .HOUSE.MLY.pw-journal and check the folder with pennywardston --check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.writeFile("HOUSE.MLY", c.file);
        folder.writeFile(name, c.journal);
        {
            FolderLockInChild running(folder.path());
            EXPECT_EQ(checkLoanFile(folder.handle(), "HOUSE.MLY").finding, c.whileHeld);
        }
        EXPECT_EQ(checkLoanFile(folder.handle(), "HOUSE.MLY").finding, c.once);
        EXPECT_EQ(folder.readFile("HOUSE.MLY"), c.file);
        EXPECT_EQ(folder.readFile(name), c.journal);
    }
}

// A reader that a change overtakes between its steps reads again, and answers with the file as
// it stood at one instant; one that the file never holds still for gives up.
TEST(LoanCheckFile, AChangeBetweenTheReadersStepsIsReadAgainNeverAnsweredFromHalfOfIt) {
    TempFolder folder;
    writeLoanWithPayments(folder, "HOUSE.MLY", 3);
    const std::string before = folder.readFile("HOUSE.MLY");
    const LoanRecord newState = stateRecord(1234.5, 9.5f, 60.0f);
    const LoanRecord newHeader = headerRecord(1215, 1989, 175.0f);
    const std::string after = withRecord(withRecord(before, 4, newState), 500, newHeader);

    // The whole change made, journal and all, while the reader is between its two reads: the
    // journal is gone again by the time it looks, and only the second read sees the change.
    std::vector<int> attempts;
    const LoanCheck overtaken = checkLoanFile(folder.handle(), "HOUSE.MLY", [&](ReadStep step, int attempt) {
        if (step != ReadStep::FileRead) return;
        attempts.push_back(attempt);
        if (attempt == 0) LoanFile::open(folder.handle(), "HOUSE.MLY").writeTogether({{4, newState}, {500, newHeader}});
    });
    EXPECT_EQ(attempts, (std::vector<int>{0, 1}));
    ASSERT_TRUE(overtaken.whole()) << overtaken.finding;
    EXPECT_EQ(overtaken.balance, 1234.5);
    EXPECT_TRUE(overtaken.records[500].sameBytes(newHeader));

    // A writer that has begun its change (journal written, first record in place) after the
    // reader looked for the journal: the second look finds it, and the reader reads again.
    folder.writeFile("HOUSE.MLY", before);
    const LoanCheck begun = checkLoanFile(folder.handle(), "HOUSE.MLY", [&](ReadStep step, int attempt) {
        if (step != ReadStep::JournalLookedFor || attempt != 0) return;
        folder.writeFile(journalNameOf("HOUSE.MLY"), journalOfChange(before, {{4, newState}, {500, newHeader}}));
        folder.writeFile("HOUSE.MLY", withRecord(before, 4, newState));
    });
    EXPECT_EQ(begun.finding, kRollBackWaits);
    std::filesystem::remove(folder / journalNameOf("HOUSE.MLY"));

    // A file that changes at every reading is refused, never answered from.
    folder.writeFile("HOUSE.MLY", before);
    int readings = 0;
    const LoanCheck restless = checkLoanFile(folder.handle(), "HOUSE.MLY", [&](ReadStep step, int attempt) {
        if (step != ReadStep::FileRead) return;
        ++readings;
        folder.writeFile("HOUSE.MLY", withRecord(before, 4, stateRecord(attempt + 1.0, 9.5f, 60.0f)));
    });
    EXPECT_EQ(restless.finding, kChangeInProgress);
    EXPECT_EQ(readings, kReadTries);
    EXPECT_TRUE(restless.records.empty());
}

// Another loan file renamed over the name while the reader is between its reads, or just after
// them (a copy put in place): the reader reads again and answers for the file now under the
// name, whole, never from the one it had open.
TEST(LoanCheckFile, ALoanRenamedOverTheNameIsReadAgainAndAnsweredForWhole) {
    for (ReadStep renamedAfter : {ReadStep::FileRead, ReadStep::FileReadAgain}) {
        SCOPED_TRACE(renamedAfter == ReadStep::FileRead ? "after the first read" : "after the second read");
        TempFolder folder;
        writeLoanWithPayments(folder, "HOUSE.MLY", 3);
        writeLoanWithPayments(folder, "COPY.MLY", 5, 80000.0);
        const std::string copy = folder.readFile("COPY.MLY");
        std::vector<int> attempts;
        const LoanCheck check = checkLoanFile(folder.handle(), "HOUSE.MLY", [&](ReadStep step, int attempt) {
            if (step == ReadStep::JournalLookedFor) attempts.push_back(attempt);
            if (step == renamedAfter && attempt == 0) std::filesystem::rename(folder / "COPY.MLY", folder / "HOUSE.MLY");
        });
        EXPECT_EQ(attempts, (std::vector<int>{0, 1}));
        EXPECT_EQ(loanCheckLine("HOUSE.MLY", check), "HOUSE.MLY: ok (5 payments, balance 79500.00)");
        EXPECT_EQ(firstDifferentRecord(bytesOf(check), copy), 0);
    }
}

// One whole journal swapped for another between the reader's looks: the same kind of finding,
// another change. The reader reads again and tells of the journal now there, which this file
// does not match.
TEST(LoanCheckFile, AJournalSwappedForAnotherBetweenTheLooksIsReadAgain) {
    TempFolder folder;
    writeLoanWithPayments(folder, "HOUSE.MLY", 3);
    const std::string before = folder.readFile("HOUSE.MLY");
    TempFolder scratch;
    writeLoanWithPayments(scratch, "HOUSE.MLY", 2);
    const std::string backup = scratch.readFile("HOUSE.MLY");
    const std::string name = journalNameOf("HOUSE.MLY");
    folder.writeFile(name, journalOfChange(before, {{4, stateRecord(1.0, 2.0f, 3.0f)}}));
    folder.writeFile("OTHER", journalOfChange(backup, {{3, stateRecord(1.0, 2.0f, 3.0f)}}));
    ASSERT_EQ(checkLoanFile(folder.handle(), "HOUSE.MLY").finding, kRollBackWaits);

    std::vector<int> attempts;
    const LoanCheck check = checkLoanFile(folder.handle(), "HOUSE.MLY", [&](ReadStep step, int attempt) {
        if (step == ReadStep::JournalLookedFor) attempts.push_back(attempt);
        if (step == ReadStep::FileRead && attempt == 0) std::filesystem::rename(folder / "OTHER", folder / name);
    });
    EXPECT_EQ(attempts, (std::vector<int>{0, 1}));
    EXPECT_EQ(check.finding,
              "an unfinished change does not match this file (restored or replaced since?); restore HOUSE.MLY from a "
              "copy, then remove .HOUSE.MLY.pw-journal and check the folder with pennywardston --check");
}

// A writer that makes its journal just after the reader first looked for one and has written a
// record by the first read, then writes the rest and removes its journal just after the second
// read: both reads hold the same half-made change, and a look after both would find no journal.
// The reader must read again, and answer with the change whole.
TEST(LoanCheckFile, AChangeMadeAroundBothReadsIsReadAgainNeverAnsweredHalfMade) {
    TempFolder folder;
    writeLoanWithPayments(folder, "HOUSE.MLY", 3);
    const std::string before = folder.readFile("HOUSE.MLY");
    const LoanRecord newState = stateRecord(1234.5, 9.5f, 60.0f);
    const LoanRecord newHeader = headerRecord(1215, 1989, 175.0f);
    const std::string after = withRecord(withRecord(before, 4, newState), 500, newHeader);
    const std::vector<JournalEntry> change = {
        JournalEntry{4, recordIn(before, 4).encode(), newState.encode()},
        JournalEntry{500, recordIn(before, 500).encode(), newHeader.encode()}};

    LoanFile writer = LoanFile::open(folder.handle(), "HOUSE.MLY");
    std::vector<int> attempts;
    const LoanCheck check = checkLoanFile(folder.handle(), "HOUSE.MLY", [&](ReadStep step, int attempt) {
        if (step == ReadStep::JournalLookedFor) attempts.push_back(attempt);
        if (attempt != 0) return;
        if (step == ReadStep::JournalLookedFor) {
            const std::optional<FileStatus> status = folder.handle().files().status(folder.handle(), "HOUSE.MLY", true);
            ASSERT_TRUE(status.has_value());
            writeJournal(folder.handle(), "HOUSE.MLY", change, *status);
            writer.write(4, newState);
        } else if (step == ReadStep::FileReadAgain) {
            writer.write(500, newHeader);
            writer.flush();
            removeJournal(folder.handle(), "HOUSE.MLY");
        }
    });
    ASSERT_EQ(firstDifferentRecord(folder.readFile("HOUSE.MLY"), after), 0);
    EXPECT_EQ(attempts, (std::vector<int>{0, 1}));
    EXPECT_EQ(loanCheckLine("HOUSE.MLY", check), "HOUSE.MLY: ok (3 payments, balance 1234.50)");
    EXPECT_EQ(firstDifferentRecord(bytesOf(check), after), 0);
}

}  // namespace
}  // namespace pennywardston
