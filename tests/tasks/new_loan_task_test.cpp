// --new: a loan made from the command line is the loan the same keys make on the new loan form,
// byte for byte; every text the form's field would not take is refused before the folder is
// touched; the folder's own refusals (a name in use, twenty loans, another program's lock, a
// creation that fails) leave it as it was.
#include "tasks/new_loan_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "shell/program.h"
#include "support/faulty_file_system.h"
#include "support/folder_lock_in_child.h"
#include "support/key_script.h"
#include "support/loan_files.h"
#include "support/temp_folder.h"
#include "support/virtual_console.h"
#include "tasks/task_dispatch.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::TempFolder;

using Files = std::map<std::string, std::string>;

Files filesOf(const TempFolder& folder) { return folder.contents(); }

std::vector<std::string> namesOf(const Files& files) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) names.push_back(name);
    return names;
}

// A loan as typed: on the command line, or into the form's rows.
struct Typed {
    std::string name;
    bool daily = false;
    std::string balance;
    std::string rate;
    std::string escrow;
    std::string payment;
    std::string date;

    TaskRequest request() const {
        TaskRequest request;
        request.kind = TaskKind::NewLoan;
        request.loanName = name;
        request.newLoan = {balance, rate, escrow, payment, date, daily};
        return request;
    }
    // The title key, START A NEW LOAN, the seven rows, Y; then Esc on the main menu.
    std::string formKeys() const {
        return "x" + kDown + kEnter + name + kEnter + (daily ? "DAILY" : "MONTHLY") + kEnter + balance + kEnter + rate +
               kEnter + escrow + kEnter + payment + kEnter + date + kEnter + "Y" + kEsc;
    }
};

const Typed kHouse{"HOUSE", false, "85000.50", "7.125", "250.75", "800", "1/15/89"};

// Both folders start with the same loan beside the new one.
void seed(const TempFolder& folder) { testing::writeLoanWithPayments(folder, "SEED.DLY", 3); }

TaskResult made(const TempFolder& folder, const Typed& typed) { return runTask(folder.handle(), typed.request()); }

// What the form leaves in a folder, typed on the virtual console in the whole program.
Files typedOnTheForm(const Typed& typed) {
    testing::VirtualConsole vc;
    seed(vc.folder);
    queueKeys(vc.device, typed.formKeys());
    EXPECT_EQ(runProgram(vc.console), 0);
    EXPECT_EQ(vc.device.keysLeft(), 0u);
    return filesOf(vc.folder);
}

struct MadeCase {
    Typed typed;
    std::string fileName;
    // The figures as the fields' rules make them from the keys (a digit and the divisors 10, 100
    // and 1000 applied in double, stored in the field's width after every key).
    double balance;
    float rate;
    float escrow;
    float payment;
    std::int16_t monthDay;
    std::int16_t year;
};

const MadeCase kMade[] = {
    {kHouse, "HOUSE.MLY", 85000.5, 7.125f, 250.75f, 800.0f, 115, 1989},
    // Every figure at its largest; a name of 8 in lower case; the last two-digit year of the 2000s.
    {{"a1b2c3d4", true, "999999.99", "99.999", "9999.99", "99999.99", "12/31/39"}, "A1B2C3D4.DLY",
     0x1.e847ffae147aep+19, 0x1.8ffefap+6f, 0x1.387fecp+13f, 0x1.869ffep+16f, 1231, 2039},
    // The smallest balance and payment, the smallest rate the field takes, no escrow; a leap day.
    {{"C", true, "0.01", "1", "0", "0.01", "2/29/88"}, "C.DLY", 0.01, 1.0f, 0.0f, 0x1.47ae14p-7f, 229, 1988},
    // The payment equal to the bound, 10 % of 12000 a month; the first two-digit year of the 1900s.
    {{"CAR", true, "12000", "10", "0", "100", "6/5/40"}, "CAR.DLY", 12000.0, 10.0f, 0.0f, 100.0f, 605, 1940},
    // A point without decimals; a year after a third slash, which the field reads up to the next.
    {{"BOAT", false, "15000", "5.", "10.5", "300.1", "1/5/8/9"}, "BOAT.MLY", 15000.0, 5.0f, 10.5f, 0x1.2c199ap+8f, 105,
     2008},
    // Figures whose keys give another double or single than the nearest to the written decimal.
    {{"REFI", false, "150000.11", "7.014", "7.26", "1234.17", "2/29/00"}, "REFI.MLY", 0x1.24f80e147ae15p+17,
     0x1.c0e562p+2f, 0x1.d0a3d6p+2f, 0x1.348aep+10f, 229, 2000},
    // Leading zeros typed; the first and the last year the field takes.
    {{"Z9", false, "007", "01", "000", "0100", "1/1/1900"}, "Z9.MLY", 7.0, 1.0f, 0.0f, 100.0f, 101, 1900},
    {{"LAST", true, "1.", "12.5", "0.", "1", "1/1/2100"}, "LAST.DLY", 1.0, 12.5f, 0.0f, 1.0f, 101, 2100},
};

TEST(NewLoanTask, EachLoanIsTheFileTheFormMakesOfTheSameKeys) {
    for (const MadeCase& c : kMade) {
        SCOPED_TRACE(c.fileName);
        TempFolder folder;
        seed(folder);
        const Files before = filesOf(folder);
        const TaskResult result = made(folder, c.typed);
        EXPECT_EQ(result.exitStatus, 0) << result.standardError;
        EXPECT_EQ(result.standardError, "");
        EXPECT_TRUE(result.changedFolder);

        // The whole folder: the seed as it was, the new loan, no LIST.DIR, nothing else.
        const Files after = filesOf(folder);
        const Files onTheForm = typedOnTheForm(c.typed);
        std::vector<std::string> names{c.fileName, "SEED.DLY"};
        std::ranges::sort(names);
        ASSERT_EQ(namesOf(after), names);
        EXPECT_EQ(namesOf(onTheForm), namesOf(after));
        for (const auto& [name, bytes] : after)
            EXPECT_TRUE(onTheForm.contains(name) && onTheForm.at(name) == bytes)
                << name << " differs from the form's from record "
                << testing::firstDifferentRecord(bytes, onTheForm.contains(name) ? onTheForm.at(name) : "");
        EXPECT_EQ(after.at("SEED.DLY"), before.at("SEED.DLY"));

        const std::string& file = after.at(c.fileName);
        const LoanRecord state = testing::recordIn(file, 1);
        EXPECT_EQ(state.monthDay, 0);
        EXPECT_EQ(state.year, 0);
        EXPECT_EQ(state.balance, c.balance);
        EXPECT_EQ(state.rate, c.rate);
        EXPECT_EQ(state.escrow, c.escrow);
        EXPECT_EQ(state.amount, 0.0f);
        const LoanRecord header = testing::recordIn(file, 500);
        EXPECT_EQ(header.monthDay, c.monthDay);
        EXPECT_EQ(header.year, c.year);
        EXPECT_EQ(header.amount, c.payment);
        EXPECT_EQ(testing::loanFileBytes(header, {state}), file);
    }
}

TEST(NewLoanTask, TheLineSaysWhatWasMadeAsTheFormShowsIt) {
    const struct {
        Typed typed;
        const char* line;
    } cases[] = {
        {kHouse,
         "HOUSE.MLY: made (monthly; balance 85000.50, rate 7.125, escrow 250.75, payment 800.00, from 1989-01-15)\n"},
        {kMade[1].typed,
         "A1B2C3D4.DLY: made (daily; balance 999999.99, rate 99.999, escrow 9999.99, payment 99999.99, from "
         "2039-12-31)\n"},
        {kMade[2].typed, "C.DLY: made (daily; balance 0.01, rate 1.000, escrow 0.00, payment 0.01, from 1988-02-29)\n"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        EXPECT_EQ(made(folder, c.typed).standardOutput, c.line);
    }
}

// A text the field would not take, each in place of the one it names in an otherwise good loan.
struct RefusedCase {
    Typed typed;
    const char* line;
};

Typed with(std::string Typed::*text, std::string value, Typed typed = kHouse) {
    typed.*text = std::move(value);
    return typed;
}

// 10 % of 12000 a month and no escrow: the payment must be at least 100.
const Typed kBoundOf100{"CAR", true, "12000", "10", "0", "100", "6/5/40"};

const RefusedCase kRefused[] = {
    {with(&Typed::name, "HOUSE!"), "--new 'HOUSE!' is not a loan name (letters and digits only)"},
    {with(&Typed::name, "HOUSE:1"), "--new 'HOUSE:1' is not a loan name (letters and digits only)"},
    {with(&Typed::name, "H\xC3\x96USE"), "--new 'H\\xC3\\x96USE' is not a loan name (letters and digits only)"},
    {with(&Typed::name, "HOUSEBOAT"), "--new 'HOUSEBOAT' is not a loan name (at most 8 characters)"},
    {with(&Typed::name, ""), "--new '' is not a loan name (nothing given)"},
    {with(&Typed::balance, "1234567"), "--balance '1234567' is not an opening balance (at most 999999.99)"},
    {with(&Typed::balance, "1,200"), "--balance '1,200' is not an opening balance (only digits and a point)"},
    {with(&Typed::balance, "-5"), "--balance '-5' is not an opening balance (only digits and a point)"},
    {with(&Typed::balance, "12.5.0"), "--balance '12.5.0' is not an opening balance (one point at most)"},
    {with(&Typed::balance, "100.001"), "--balance '100.001' is not an opening balance (at most 2 decimals)"},
    {with(&Typed::balance, "0.00"), "--balance '0.00' is not an opening balance (must be above 0)"},
    {with(&Typed::balance, ""), "--balance '' is not an opening balance (nothing given)"},
    {with(&Typed::rate, "12.5x"), "--rate '12.5x' is not a rate (only digits and a point)"},
    {with(&Typed::rate, "0.5"), "--rate '0.5' is not a rate (the point only after a whole part of 1 or more)"},
    {with(&Typed::rate, ".5"), "--rate '.5' is not a rate (the point only after a whole part of 1 or more)"},
    {with(&Typed::rate, "100"), "--rate '100' is not a rate (at most 99.999)"},
    {with(&Typed::rate, "7.1255"), "--rate '7.1255' is not a rate (at most 3 decimals)"},
    {with(&Typed::rate, "0"), "--rate '0' is not a rate (must be above 0)"},
    {with(&Typed::escrow, "10000"), "--escrow '10000' is not an escrow payment (at most 9999.99)"},
    {with(&Typed::escrow, ""), "--escrow '' is not an escrow payment (nothing given; 0 for none)"},
    {with(&Typed::payment, "100000"), "--payment '100000' is not a minimum payment (at most 99999.99)"},
    {with(&Typed::payment, "99.99", kBoundOf100),
     "--payment '99.99' is not a minimum payment (must be at least 100.00, a month's interest and the escrow)"},
    // 85000.50 at 7.125 % a month is 504.69..., and the escrow 250.75.
    {with(&Typed::payment, "755.44"),
     "--payment '755.44' is not a minimum payment (must be at least 755.45, a month's interest and the escrow)"},
    {with(&Typed::date, "01/15/1989"), "--date '01/15/1989' is not a date (at most 8 characters, as MM/DD/YY)"},
    {with(&Typed::date, "1-15-89"), "--date '1-15-89' is not a date (digits and slashes only, as MM/DD/YY)"},
    {with(&Typed::date, "1/15"), "--date '1/15' is not a date (month, day and year, as MM/DD/YY)"},
    {with(&Typed::date, "1/15/"), "--date '1/15/' is not a date (month, day and year, as MM/DD/YY)"},
    {with(&Typed::date, "13/1/89"), "--date '13/1/89' is not a date (the month must be 1 to 12)"},
    {with(&Typed::date, "2/29/89"), "--date '2/29/89' is not a date (the day must be 1 to 28 in that month of 1989)"},
    {with(&Typed::date, "4/31/21"), "--date '4/31/21' is not a date (the day must be 1 to 30 in that month of 2021)"},
    {with(&Typed::date, "1/0/89"), "--date '1/0/89' is not a date (the day must be 1 to 31 in that month of 1989)"},
    {with(&Typed::date, "1/1/2101"), "--date '1/1/2101' is not a date (the year 2101 is not 1900 to 2100)"},
    {with(&Typed::date, "1/1/1899"), "--date '1/1/1899' is not a date (the year 1899 is not 1900 to 2100)"},
    {with(&Typed::date, ""), "--date '' is not a date (nothing given)"},
    // The first text refused in the form's order is named.
    {with(&Typed::name, "HOUSE!", with(&Typed::rate, "x")), "--new 'HOUSE!' is not a loan name (letters and digits only)"},
};

TEST(NewLoanTask, ATextTheFieldWouldNotTakeIsRefusedBeforeTheFolderIsTouched) {
    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(c.line);
        TempFolder folder;
        seed(folder);
        const Files before = filesOf(folder);
        testing::FaultyFileSystem files;
        const Folder watched = files.watch(folder.handle());
        const TaskResult refused = runTask(watched, c.typed.request());
        EXPECT_EQ(refused.exitStatus, 2);
        EXPECT_EQ(refused.standardOutput, "");
        EXPECT_EQ(refused.standardError, std::string("pennywardston: ") + c.line + "\n");
        EXPECT_FALSE(refused.changedFolder);
        // Not even the lock or the listing.
        EXPECT_EQ(files.count(), 0);
        EXPECT_EQ(filesOf(folder), before);
    }
}

// Each refusal of the folder: status 1, one line, the folder as it was.
void expectRefusedByTheFolder(const TempFolder& folder, const TaskResult& refused, const Files& before,
                              const std::string& line) {
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_EQ(refused.standardOutput, "");
    EXPECT_EQ(refused.standardError, "pennywardston: " + line + "\n");
    EXPECT_FALSE(refused.changedFolder);
    EXPECT_EQ(filesOf(folder), before);
}

TEST(NewLoanTask, ANameInUseByALoanOfEitherKindIsRefused) {
    for (LoanKind kind : {LoanKind::Monthly, LoanKind::Daily}) {
        TempFolder folder;
        testing::writeLoan(folder, testing::LoanTerms{.kind = kind});
        const Files before = filesOf(folder);
        const std::string existing = kind == LoanKind::Daily ? "HOUSE.DLY" : "HOUSE.MLY";
        // In any case: the name field types capitals.
        expectRefusedByTheFolder(folder, made(folder, with(&Typed::name, "house")), before,
                                 "HOUSE.MLY: not made: the name HOUSE is already used (" + existing + ")");
    }
}

TEST(NewLoanTask, TheTwentiethLoanIsMadeAndATwentyFirstRefused) {
    TempFolder folder;
    for (int i = 1; i <= 19; ++i) testing::writeLoanWithPayments(folder, "LOAN" + std::to_string(i) + ".MLY", 0);
    EXPECT_EQ(made(folder, kHouse).exitStatus, 0);
    const Files before = filesOf(folder);
    ASSERT_EQ(before.size(), 20u);
    expectRefusedByTheFolder(folder, made(folder, with(&Typed::name, "BOAT")), before,
                             "BOAT.MLY: not made: " + folder.path().string() +
                                 " holds 20 loans, and the program handles twenty at most");
}

TEST(NewLoanTask, AFolderAnotherProgramWorksInIsRefused) {
    TempFolder folder;
    seed(folder);
    const Files before = filesOf(folder);
    testing::FolderLockInChild other(folder.path());
    expectRefusedByTheFolder(folder, made(folder, kHouse), before,
                             "another pennywardston is working in this folder (process " + std::to_string(other.pid()) +
                                 ")");
}

TEST(NewLoanTask, ACreationThatFailsLeavesNoPartOfTheLoan) {
    TempFolder folder;
    seed(folder);
    const Files before = filesOf(folder);
    testing::FaultyFileSystem files;
    const Folder watched = files.watch(folder.handle());
    // The 250th record of the temporary file, then the link that would name it.
    files.failOn(testing::FaultyFileSystem::Call::Write, ".HOUSE.MLY.pw-new", 249);
    expectRefusedByTheFolder(folder, runTask(watched, kHouse.request()), before,
                             "HOUSE.MLY: cannot create: injected failure");
    files.clear();
    files.failOn(testing::FaultyFileSystem::Call::Link, "HOUSE.MLY");
    expectRefusedByTheFolder(folder, runTask(watched, kHouse.request()), before,
                             "HOUSE.MLY: cannot create: injected failure");
    // And the lock is free again: the loan is made at the next try.
    files.clear();
    EXPECT_EQ(runTask(watched, kHouse.request()).exitStatus, 0);
}

}  // namespace
}  // namespace pennywardston
