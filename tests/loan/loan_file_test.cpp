// The loan file's own contract: what it opens, which records it reads and writes, that it never
// writes again after a failure or when opened for reading only, that a change of several records
// is made whole or not at all, and that every failure names the file and why. Then the search
// for the state record.
#include "loan/loan_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "loan/loan_journal.h"
#include "support/faulty_file_system.h"
#include "support/loan_files.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

namespace fs = std::filesystem;
using testing::recordIn;
using testing::TempFolder;
using testing::withRecord;

const std::string kName = "HOUSE.MLY";

// The loan every row starts from: three payments, the state record 4.
std::string threePayments() {
    // Built in a folder of its own, so the caller's folder gains nothing but what the row puts
    // there. Rows call this again to get the expected bytes, which works only while the helper
    // writes the same loan every time.
    TempFolder scratch;
    testing::writeLoanWithPayments(scratch, kName, 3);
    return scratch.readFile(kName);
}

// The replacement records must differ from what threePayments() stores in records 4, 500 and 1, or
// a write that never happened would look like one that did.
const LoanRecord kNewState = testing::stateRecord(1234.5, 7.25f, 80.0f);
const LoanRecord kNewHeader = testing::headerRecord(1231, 1999, 321.0f);
const LoanRecord kPaid = testing::paymentRecord(405, 1990, 49700.0, 9.5f, 50.0f, 150.0f);

void putLoan(const TempFolder& folder) { folder.writeFile(kName, threePayments()); }
// Cuts the loan short or pads it with zero bytes. A record has 24 bytes (12000 / 500), so 11976 is
// short by exactly one record, and only the total size can give it away.
void putBytes(const TempFolder& folder, std::size_t size) {
    std::string bytes = threePayments();
    bytes.resize(size, '\0');
    folder.writeFile(kName, bytes);
}

// Uses `file` once in a way that fails, and carries on.
void failOnce(LoanFile& file) {
    // Record 0 is outside the file, so the read throws before any harm is done to the bytes. The
    // Failure is swallowed because the row is about what the same LoanFile does next.
    try {
        file.read(0);
    } catch (const Failure&) {
    }
}

struct ContractRow {
    const char* what;
    // Puts what the row needs under the loan's name.
    std::function<void(const TempFolder&)> make;
    // Opens the loan's file and uses it as the row says.
    std::function<void(const TempFolder&)> use;
    // The Failure it ends with ("" when it ends without one) and its kind.
    std::string failure;
    std::optional<FailureKind> kind;
    // What the file holds afterwards, from what it held before; none where it is no plain file.
    std::function<std::string(const std::string&)> holds;
};

// GoogleTest finds this by argument type and prints the row's title. Without it a failing row
// would be shown as raw bytes.
void PrintTo(const ContractRow& row, std::ostream* out) { *out << row.what; }

// For rows in which the file must keep every byte, whether or not the use failed.
std::string unchanged(const std::string& before) { return before; }

class LoanFileContract : public ::testing::TestWithParam<ContractRow> {};

TEST_P(LoanFileContract, AsTheRowSays) {
    const ContractRow& row = GetParam();
    TempFolder folder;
    row.make(folder);
    const fs::path path = folder / kName;
    const bool plain = fs::is_regular_file(fs::symlink_status(path));
    const std::string before = plain ? folder.readFile(kName) : "";
    const fs::file_type type = fs::symlink_status(path).type();
    const std::vector<std::string> names = folder.names();

    std::string failure;
    std::optional<FailureKind> kind;
    try {
        row.use(folder);
    } catch (const Failure& failed) {
        failure = failed.what();
        kind = failed.kind();
    }
    EXPECT_EQ(failure, row.failure);
    EXPECT_EQ(kind, row.kind);
    if (row.holds) {
        EXPECT_EQ(folder.readFile(kName), row.holds(before));
    } else {
        EXPECT_EQ(fs::symlink_status(path).type(), type);
    }
    // Nothing is left beside it: no journal, no copy.
    EXPECT_EQ(folder.names(), names);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LoanFileContract,
    ::testing::Values(
        // What opens.
        ContractRow{"12000 bytes open for reading and writing", putLoan,
                    [](const TempFolder& f) { LoanFile::open(f.handle(), kName); }, "", std::nullopt, unchanged},
        ContractRow{"12000 bytes open for reading only", putLoan,
                    [](const TempFolder& f) { LoanFile::openForReading(f.handle(), kName); }, "", std::nullopt, unchanged},
        ContractRow{"short: 11976 bytes", [](const TempFolder& f) { putBytes(f, 11976); },
                    [](const TempFolder& f) { LoanFile::open(f.handle(), kName); },
                    "HOUSE.MLY: not a loan file (11976 bytes; a loan file has 12000)", FailureKind::DamagedFile, unchanged},
        ContractRow{"short, for reading only", [](const TempFolder& f) { putBytes(f, 11999); },
                    [](const TempFolder& f) { LoanFile::openForReading(f.handle(), kName); },
                    "HOUSE.MLY: not a loan file (11999 bytes; a loan file has 12000)", FailureKind::DamagedFile, unchanged},
        ContractRow{"long: 12001 bytes", [](const TempFolder& f) { putBytes(f, 12001); },
                    [](const TempFolder& f) { LoanFile::open(f.handle(), kName); },
                    "HOUSE.MLY: not a loan file (12001 bytes; a loan file has 12000)", FailureKind::DamagedFile, unchanged},
        ContractRow{"empty", [](const TempFolder& f) { putBytes(f, 0); },
                    [](const TempFolder& f) { LoanFile::open(f.handle(), kName); },
                    "HOUSE.MLY: not a loan file (0 bytes; a loan file has 12000)", FailureKind::DamagedFile, unchanged},
        ContractRow{"a folder", [](const TempFolder& f) { fs::create_directory(f / kName); },
                    [](const TempFolder& f) { LoanFile::open(f.handle(), kName); }, "HOUSE.MLY: Is a directory", FailureKind::FileNotFound,
                    nullptr},
        ContractRow{"a folder, for reading only", [](const TempFolder& f) { fs::create_directory(f / kName); },
                    [](const TempFolder& f) { LoanFile::openForReading(f.handle(), kName); },
                    "HOUSE.MLY: not a loan file (a folder)", FailureKind::DamagedFile, nullptr},
        ContractRow{"a FIFO, not a plain file (never waited on)",
                    [](const TempFolder& f) { ASSERT_EQ(::mkfifo((f / kName).c_str(), 0600), 0); },
                    [](const TempFolder& f) { LoanFile::open(f.handle(), kName); },
                    "HOUSE.MLY: not a loan file (not a plain file)", FailureKind::DamagedFile, nullptr},
        ContractRow{"a FIFO, for reading only",
                    [](const TempFolder& f) { ASSERT_EQ(::mkfifo((f / kName).c_str(), 0600), 0); },
                    [](const TempFolder& f) { LoanFile::openForReading(f.handle(), kName); },
                    "HOUSE.MLY: not a loan file (not a plain file)", FailureKind::DamagedFile, nullptr},
        ContractRow{"missing", [](const TempFolder&) {}, [](const TempFolder& f) { LoanFile::open(f.handle(), kName); },
                    "HOUSE.MLY: No such file or directory", FailureKind::FileNotFound, nullptr},

        // Which records: 1 to 500.
        ContractRow{"records 1 and 500 read as stored", putLoan,
                    [](const TempFolder& f) {
                        LoanFile file = LoanFile::open(f.handle(), kName);
                        EXPECT_TRUE(file.read(1).sameBytes(recordIn(threePayments(), 1)));
                        EXPECT_TRUE(file.read(500).sameBytes(recordIn(threePayments(), 500)));
                    },
                    "", std::nullopt, unchanged},
        ContractRow{"records 1 and 500 written in place", putLoan,
                    [](const TempFolder& f) {
                        LoanFile file = LoanFile::open(f.handle(), kName);
                        file.write(1, kPaid);
                        file.write(500, kNewHeader);
                    },
                    "", std::nullopt,
                    [](const std::string& before) { return withRecord(withRecord(before, 1, kPaid), 500, kNewHeader); }},
        ContractRow{"read record 0", putLoan, [](const TempFolder& f) { LoanFile::open(f.handle(), kName).read(0); },
                    "HOUSE.MLY: record 0 is outside 1 to 500", FailureKind::BadRecordNumber, unchanged},
        ContractRow{"read record 501", putLoan, [](const TempFolder& f) { LoanFile::open(f.handle(), kName).read(501); },
                    "HOUSE.MLY: record 501 is outside 1 to 500", FailureKind::BadRecordNumber, unchanged},
        ContractRow{"write record 0", putLoan, [](const TempFolder& f) { LoanFile::open(f.handle(), kName).write(0, kPaid); },
                    "HOUSE.MLY: record 0 is outside 1 to 500", FailureKind::BadRecordNumber, unchanged},
        ContractRow{"write record 501", putLoan,
                    [](const TempFolder& f) { LoanFile::open(f.handle(), kName).write(501, kPaid); },
                    "HOUSE.MLY: record 501 is outside 1 to 500", FailureKind::BadRecordNumber, unchanged},
        ContractRow{"no state record in records 1 to 499",
                    [](const TempFolder& f) {
                        testing::writeLoan(f, kName, testing::headerRecord(1215, 1989, 100.0f),
                                           std::vector<LoanRecord>(499, kPaid));
                    },
                    [](const TempFolder& f) { LoanFile::open(f.handle(), kName).locateStateRecord(); },
                    "HOUSE.MLY: not a loan file (no state record in records 1 to 499)", FailureKind::DamagedFile, unchanged},
        ContractRow{"a read cut short (the file shrank since it was opened)", putLoan,
                    [](const TempFolder& f) {
                        LoanFile file = LoanFile::open(f.handle(), kName);
                        fs::resize_file(f / kName, 11990);
                        file.read(500);
                    },
                    "HOUSE.MLY: record 500 is cut short (a loan file has 12000 bytes)", FailureKind::DeviceIo,
                    [](const std::string& before) { return before.substr(0, 11990); }},

        // No write after a failure.
        ContractRow{"no write after a record outside the file", putLoan,
                    [](const TempFolder& f) {
                        LoanFile file = LoanFile::open(f.handle(), kName);
                        failOnce(file);
                        file.write(4, kNewState);
                    },
                    "HOUSE.MLY: not written after an earlier failure", FailureKind::DeviceIo, unchanged},
        ContractRow{"no change of several records after a failure", putLoan,
                    [](const TempFolder& f) {
                        LoanFile file = LoanFile::open(f.handle(), kName);
                        failOnce(file);
                        file.writeTogether({{4, kNewState}, {500, kNewHeader}});
                    },
                    "HOUSE.MLY: not written after an earlier failure", FailureKind::DeviceIo, unchanged},
        ContractRow{"no write after a read cut short", putLoan,
                    [](const TempFolder& f) {
                        LoanFile file = LoanFile::open(f.handle(), kName);
                        fs::resize_file(f / kName, 11990);
                        try {
                            file.read(500);
                        } catch (const Failure&) {
                        }
                        file.write(1, kPaid);
                    },
                    "HOUSE.MLY: not written after an earlier failure", FailureKind::DeviceIo,
                    [](const std::string& before) { return before.substr(0, 11990); }},
        ContractRow{"no write after a failing write", putLoan,
                    [](const TempFolder& f) {
                        testing::FaultyFileSystem faulty;
                        LoanFile file = LoanFile::open(faulty.watch(f.handle()), kName);
                        faulty.failOn(testing::FaultyFileSystem::Call::Write, kName);
                        try {
                            file.write(4, kNewState);
                        } catch (const Failure& failed) {
                            EXPECT_EQ(std::string(failed.what()),
                                      "HOUSE.MLY: injected failure; the change was undone, the loan is as it was");
                        }
                        faulty.clear();
                        file.write(4, kNewState);
                    },
                    "HOUSE.MLY: not written after an earlier failure", FailureKind::DeviceIo, unchanged},
        // A write that stores its first bytes and fails: the record put back before the failure.
        ContractRow{"a write cut short after one byte", putLoan,
                    [](const TempFolder& f) {
                        testing::FaultyFileSystem faulty;
                        LoanFile file = LoanFile::open(faulty.watch(f.handle()), kName);
                        // The record's old bytes read, then the write.
                        faulty.cutShortAt(faulty.count() + 1, 1);
                        file.write(4, kNewState);
                    },
                    "HOUSE.MLY: injected failure; the change was undone, the loan is as it was", FailureKind::DeviceIo,
                    unchanged},
        ContractRow{"a write cut short that cannot be put back", putLoan,
                    [](const TempFolder& f) {
                        testing::FaultyFileSystem faulty;
                        LoanFile file = LoanFile::open(faulty.watch(f.handle()), kName);
                        faulty.cutShortAt(faulty.count() + 1, 1);
                        faulty.failOn(testing::FaultyFileSystem::Call::Sync, kName);
                        file.write(4, kNewState);
                    },
                    "HOUSE.MLY: injected failure; the record it wrote could not be put back as it was (injected failure)",
                    FailureKind::DeviceIo, unchanged},

        // Reading only.
        ContractRow{"reading only: a write is refused", putLoan,
                    [](const TempFolder& f) { LoanFile::openForReading(f.handle(), kName).write(4, kNewState); },
                    "HOUSE.MLY: opened for reading only", FailureKind::BadFileMode, unchanged},
        ContractRow{"reading only: a change of several records is refused", putLoan,
                    [](const TempFolder& f) {
                        LoanFile::openForReading(f.handle(), kName).writeTogether({{4, kNewState}, {500, kNewHeader}});
                    },
                    "HOUSE.MLY: opened for reading only", FailureKind::BadFileMode, unchanged},
        ContractRow{"reading only: a journal beside the file is left as it is",
                    [](const TempFolder& f) {
                        putLoan(f);
                        const auto journal = encodeJournal({JournalEntry{4, recordIn(threePayments(), 4).encode(), kNewState.encode()}});
                        f.writeFile(journalNameOf(kName),
                                    std::string(journal.begin(), journal.end()));
                    },
                    [](const TempFolder& f) {
                        LoanFile file = LoanFile::openForReading(f.handle(), kName);
                        EXPECT_TRUE(file.read(4).sameBytes(recordIn(threePayments(), 4)));
                        file.flush();
                        EXPECT_TRUE(f.exists(journalNameOf(kName)));
                    },
                    "", std::nullopt, unchanged},

        // A change of several records: whole or not at all.
        ContractRow{"a change of several records writes them all", putLoan,
                    [](const TempFolder& f) { LoanFile::open(f.handle(), kName).writeTogether({{4, kNewState}, {500, kNewHeader}}); },
                    "", std::nullopt,
                    [](const std::string& before) {
                        return withRecord(withRecord(before, 4, kNewState), 500, kNewHeader);
                    }},
        ContractRow{"a change with a record outside the file writes none of them", putLoan,
                    [](const TempFolder& f) { LoanFile::open(f.handle(), kName).writeTogether({{4, kNewState}, {501, kNewHeader}}); },
                    "HOUSE.MLY: record 501 is outside 1 to 500", FailureKind::BadRecordNumber, unchanged}));

// Failing, or killed, at every I/O of a change of two records: the next open finds the file
// exactly as before the change or exactly as after it, and no journal is left.
TEST(LoanFileChange, IsWholeOrNotMadeAtWhicheverIoItStops) {
    const std::string before = threePayments();
    const std::string after = withRecord(withRecord(before, 4, kNewState), 500, kNewHeader);
    for (bool kill : {false, true}) {
        for (long step = 0;; ++step) {
            SCOPED_TRACE((kill ? "killed at I/O " : "failing at I/O ") + std::to_string(step));
            TempFolder folder;
            putLoan(folder);
            bool stopped = false;
            {
                testing::FaultyFileSystem faulty;
                LoanFile file = LoanFile::open(faulty.watch(folder.handle()), kName);
                if (kill) {
                    faulty.killAt(faulty.count() + step);
                } else {
                    faulty.failAt(faulty.count() + step);
                }
                try {
                    file.writeTogether({{4, kNewState}, {500, kNewHeader}});
                } catch (const Failure& failed) {
                    stopped = true;
                    EXPECT_EQ(std::string(failed.what()).rfind("HOUSE.MLY: ", 0), 0u) << failed.what();
                } catch (const testing::SimulatedKill&) {
                    stopped = true;
                }
                // A crash of the machine there instead: every folder it can leave opens as before
                // or as after.
                for (const testing::FolderImage& image : kill ? faulty.crashImages() : std::vector<testing::FolderImage>{}) {
                    TempFolder crashed;
                    for (const auto& [name, bytes] : image) crashed.writeFile(name, bytes);
                    LoanFile::open(crashed.handle(), kName);
                    const std::string survived = crashed.readFile(kName);
                    EXPECT_TRUE(survived == before || survived == after);
                    EXPECT_EQ(crashed.names(), std::vector<std::string>{kName});
                }
            }
            LoanFile::open(folder.handle(), kName);
            const std::string found = folder.readFile(kName);
            EXPECT_TRUE(found == before || found == after);
            EXPECT_EQ(folder.names(), std::vector<std::string>{kName});
            if (!stopped) {
                EXPECT_EQ(found, after);
                EXPECT_GE(step, 5) << "the change is at least two reads, two writes and a sync";
                break;
            }
        }
    }
}

// The change that a sparse copy of a loan on a nearly full disk once tore: 200 records from record
// 7, whose write of record 171 (bytes 4080 to 4103) stores the 16 bytes before byte 4096 and fails
// for want of a page the file has never held. The same run puts every byte back without writing
// into that page (the disk has none to give); nothing is left for the next start.
class ChangeAcrossAFullPage : public ::testing::Test {
protected:
    void SetUp() override {
        testing::writeLoan(folder, testing::LoanTerms{}, 6);
        before = folder.readFile(kName);
        TempFolder scratch;
        testing::writeLoan(scratch, testing::LoanTerms{}, 206);
        const std::string paid = scratch.readFile(kName);
        for (int number = 7; number <= 206; ++number) change.emplace_back(number, recordIn(paid, number));
        // The write of record 171 in a run that goes through.
        testing::FaultyFileSystem faulty;
        LoanFile file = LoanFile::open(faulty.watch(folder.handle()), kName);
        file.writeTogether(change);
        for (const auto& write : faulty.writes())
            if (write.name == kName && write.offset == 170 * 24) record171 = write.call;
        after = folder.readFile(kName);
        folder.writeFile(kName, before);
    }

    TempFolder folder;
    std::string before;
    std::string after;
    std::vector<std::pair<int, LoanRecord>> change;
    long record171 = -1;
};

TEST_F(ChangeAcrossAFullPage, IsUndoneInTheSameRun) {
    ASSERT_GT(record171, 0);
    testing::FaultyFileSystem faulty;
    LoanFile file = LoanFile::open(faulty.watch(folder.handle()), kName);
    faulty.fillDiskAt(record171, 16);
    try {
        file.writeTogether(change);
        ADD_FAILURE() << "the change went through a full disk";
    } catch (const Failure& failed) {
        EXPECT_EQ(std::string(failed.what()), "HOUSE.MLY: No space left on device; the change was undone, the loan is as it was");
    }
    EXPECT_EQ(folder.readFile(kName), before);
    EXPECT_EQ(folder.names(), std::vector<std::string>{kName});
    // The file is not written again, not even once the disk has room.
    faulty.clear();
    EXPECT_THROW(file.write(7, kPaid), Failure);
    EXPECT_EQ(folder.readFile(kName), before);
}

TEST_F(ChangeAcrossAFullPage, AnUndoThatFailsTooIsFinishedByTheNextOpen) {
    testing::FaultyFileSystem faulty;
    LoanFile file = LoanFile::open(faulty.watch(folder.handle()), kName);
    faulty.cutShortAt(record171, 16);
    // The loan file's first sync is the undo's own.
    faulty.failOn(testing::FaultyFileSystem::Call::Sync, kName);
    try {
        file.writeTogether(change);
        ADD_FAILURE() << "the change went through";
    } catch (const Failure& failed) {
        EXPECT_EQ(std::string(failed.what()), "HOUSE.MLY: injected failure; the change could not be undone yet (injected "
                                              "failure); the next start of pennywardston in this folder finishes it");
    }
    EXPECT_TRUE(folder.exists(journalNameOf(kName)));
    LoanFile::open(folder.handle(), kName);
    EXPECT_EQ(folder.readFile(kName), before);
    EXPECT_EQ(folder.names(), std::vector<std::string>{kName});
}

// Killed at every step of the undo, or the machine crashing there: the next open finds record 171
// torn or half put back, takes it for the change's own, and finishes the undo writing nothing at or
// beyond byte 4096.
TEST_F(ChangeAcrossAFullPage, AnUndoStoppedAtAnyStepIsFinishedByTheNextOpen) {
    long undoSteps = 0;
    for (long step = 1;; ++step) {
        SCOPED_TRACE("killed at the undo's step " + std::to_string(step));
        folder.writeFile(kName, before);
        std::filesystem::remove(folder / journalNameOf(kName));
        std::vector<testing::FolderImage> images;
        bool killed = false;
        {
            testing::FaultyFileSystem faulty;
            LoanFile file = LoanFile::open(faulty.watch(folder.handle()), kName);
            faulty.fillDiskAt(record171, 16);
            faulty.killAt(record171 + step);
            try {
                file.writeTogether(change);
            } catch (const testing::SimulatedKill&) {
                killed = true;
            } catch (const Failure&) {
            }
            images = faulty.crashImages();
        }
        if (killed) {
            // The folder as the kill left it, as well as every crash.
            testing::FolderImage asLeft;
            for (const std::string& name : folder.names()) asLeft[name] = folder.readFile(name);
            images.push_back(asLeft);
        }
        for (const testing::FolderImage& image : images) {
            TempFolder next;
            for (const auto& [name, bytes] : image) next.writeFile(name, bytes);
            testing::FaultyFileSystem watching;
            LoanFile::open(watching.watch(next.handle()), kName);
            EXPECT_EQ(next.readFile(kName), before);
            EXPECT_EQ(next.names(), std::vector<std::string>{kName});
            for (const auto& write : watching.writes())
                EXPECT_LE(write.offset + static_cast<off_t>(write.size), 4096) << write.name << " at " << write.offset;
        }
        if (!killed) {
            undoSteps = step - 1;
            break;
        }
    }
    // The file read; records 7 to 170 and the 16 bytes of 171 written back, 165 writes; the file
    // synced, the journal removed and the folder synced.
    EXPECT_EQ(undoSteps, 169);
}

struct SearchCase {
    int payments;
    // One more than payments, since the state record follows the last payment directly.
    int stateRecord;
    long reads;  // 0: not checked
};

void PrintTo(const SearchCase& search, std::ostream* out) { *out << search.payments << " payments"; }

class StateRecordSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(StateRecordSearch, FindsTheRecordAfterTheLastPayment) {
    TempFolder folder;
    testing::writeLoanWithPayments(folder, "HOUSE.MLY", GetParam().payments);
    LoanFile file = LoanFile::open(folder.handle(), "HOUSE.MLY");
    EXPECT_EQ(file.locateStateRecord(), GetParam().stateRecord);
    if (GetParam().reads > 0) {
        EXPECT_EQ(file.reads(), GetParam().reads);
    }
}

// The counts fit a search that tries every tenth record and then walks back to the last payment.
// With 9 payments it reads 10 and 9, so 2 reads. With none it reads 10 down to 1, so 10. With 10
// it reads 10, 20, then 19 down to 10, so 12. The last three cases lie near the end, where a
// further step of ten from record 490 would land on the header, 500, and 499 is the last place a
// state record can have.
INSTANTIATE_TEST_SUITE_P(Payments, StateRecordSearch,
                         ::testing::Values(SearchCase{0, 1, 10}, SearchCase{9, 10, 2}, SearchCase{10, 11, 12},
                                           SearchCase{489, 490, 0}, SearchCase{490, 491, 0},
                                           SearchCase{498, 499, 0}));

// A damaged month-day below 0 is no payment, wherever it stands: the search steps past it and
// stops only at a record whose month-day is above 0.
TEST(StateRecordSearch, ANegativeMonthDayIsNoPayment) {
    struct Case {
        const char* what;
        int payments;
        int damaged;  // the record given the month-day -105
        int stateRecord;
    };
    const Case cases[] = {
        // Taken for the state record: the last record above 0 is the payment before it.
        {"the last payment", 5, 5, 5},
        {"a spare record after the state record", 4, 6, 5},
        // Read by the first step, which goes on to record 20.
        {"a payment at record 10", 12, 10, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        testing::writeLoanWithPayments(folder, kName, c.payments);
        LoanRecord damaged = recordIn(folder.readFile(kName), c.damaged);
        damaged.monthDay = -105;
        folder.writeFile(kName, withRecord(folder.readFile(kName), c.damaged, damaged));
        LoanFile file = LoanFile::open(folder.handle(), kName);
        EXPECT_EQ(file.locateStateRecord(), c.stateRecord);
    }
}

}  // namespace
}  // namespace pennywardston
