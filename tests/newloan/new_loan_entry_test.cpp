/*
 * Drives the new loan form with scripted keystrokes on a virtual console, then checks what it
 * leaves on screen, on disk and in the loan directory. A test queues its whole key script first,
 * because runNewLoanEntry reads keys until the form is confirmed, aborted, refused or fails.
 * Screens are recorded at the keys, so a position in the script picks the screen to inspect.
 * Finished loans are compared byte for byte with hex records. Aborts, a full directory and failing
 * file calls are checked for leaving nothing listed.
 */
#include "newloan/new_loan_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/failure.h"
#include "support/key_script.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;

// The seven rows as a user types them, each ended by Enter.
struct FormInput {
    // The field order matters twice: keys() types the rows in this order, and kDailyCar and the
    // restart test fill the fields by position. Reordering them would silently put values into the
    // wrong rows.
    std::string name = "HOUSE";
    std::string kind = "MONTHLY";
    std::string balance = "85000.50";
    std::string rate = "7.125";
    std::string escrow = "250.75";
    std::string payment = "800";
    std::string date = "1/15/89";

    std::string keys() const {
        return name + kEnter + kind + kEnter + balance + kEnter + rate + kEnter + escrow + kEnter + payment + kEnter + date +
               kEnter;
    }
};

// The payment sits exactly on the lower bound: 12000 at 10 % a year is 1200, or 100 a month, plus
// an escrow of 0. The lower-case name and the kind D1 also exercise conversion to CAR and to a
// daily loan.
const FormInput kDailyCar{"car", "D1", "12000", "10", "0", "100", "6/5/40"};

// Turns each pair of hex digits into one byte, so "7300" gives 0x73, 0x00. A last digit without a
// partner is dropped, and std::stoi throws if a pair does not begin with a hex digit.
std::string bytesOf(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Record numbers start at 1 and a record is 24 bytes, so record 1 begins at offset 0 and record
// 500 at 11976. substr throws if the file ends before the record starts.
std::string record(const std::string& file, int number) { return file.substr(static_cast<std::size_t>(number - 1) * 24, 24); }

// A loan file is 500 records of 24 bytes: the state in record 1, the header in record 500 and
// zeros between. Both hex strings follow the same layout: two 2-byte integers, an 8-byte double
// and three 4-byte floats, low byte first.
void expectLoanFile(const std::string& file, const std::string& stateHex, const std::string& headerHex) {
    // The size is asserted before any slicing, since a short file would make substr throw.
    // ASSERT_EQ returns from this helper only, so the calling test still runs its remaining
    // checks.
    ASSERT_EQ(file.size(), 12000u);
    EXPECT_EQ(record(file, 1), bytesOf(stateHex));
    EXPECT_EQ(file.substr(24, 498 * 24), std::string(498 * 24, '\0'));
    EXPECT_EQ(record(file, 500), bytesOf(headerHex));
}

// Only characters count here: a row of spaces passes whatever its colours are.
bool screenIsBlank(const Screen& screen) {
    for (int row = 1; row <= Screen::kRows; ++row)
        if (!screen.trimmedRow(row).empty()) return false;
    return true;
}

// What the main loop hands the new loan entry, over a console on the virtual device.
struct NewLoanRun {
    // Members are initialised in declaration order, and context is built from the three above it,
    // so it has to stay last.
    VirtualConsole vc;
    MonthTable months;
    LoanDirectory directory;
    NewLoanContext context{vc.console, months, directory};
};

// Inheriting NewLoanRun lets a test use vc and context directly. Tests that loop over cases create
// a NewLoanRun per pass instead, so that no listed loan, file or leftover key carries over.
struct NewLoanTest : ::testing::Test, NewLoanRun {};

TEST_F(NewLoanTest, MonthlyLoanIsWrittenWholeAndListedLast) {
    context.directory.append({"CAR     ", LoanKind::Daily});
    queueKeys(vc.device, FormInput{}.keys() + "qy");  // keys but Y, N and Esc are ignored
    // In the records below, month and day share one number, month times 100 plus day: 1/15 is 115,
    // or 0x0073, stored as 73 00. The year is stored in full, 1989 being 0x07c5.
    runNewLoanEntry(context);

    // month-day 0, year 0, balance 85000.5, rate 7.125, escrow 250.75, amount 0
    // month-day 115, year 1989, amount 800
    expectLoanFile(vc.folder.readFile("HOUSE.MLY"), "0000" "0000" "0000000088c0f440" "0000e440" "00c07a43" "00000000",
                   "7300" "c507" "0000000000000000" "00000000" "00000000" "00004844");
    EXPECT_EQ(vc.folder.names(), std::vector<std::string>{"HOUSE.MLY"});
    ASSERT_EQ(context.directory.count(), 2);
    EXPECT_EQ(context.directory.at(1).name, "HOUSE");
    EXPECT_EQ(context.directory.at(1).kind, LoanKind::Monthly);
    EXPECT_TRUE(screenIsBlank(vc.screen())) << vc.screen().dump();
    // An empty queue shows that the q was read and ignored, and that the y after it gave the
    // answer.
    EXPECT_EQ(vc.device.keysLeft(), 0u);
}

TEST_F(NewLoanTest, DailyLoanWithTheMinimumPaymentEqualToTheBound) {
    // A payment equal to the bound must be accepted. Were the comparison strict, the payment row
    // would stay open and the date keys would go into it.
    queueKeys(vc.device, kDailyCar.keys() + "Y");
    runNewLoanEntry(context);

    // balance 12000, rate 10, escrow 0; header 6/5/1940 and the bound itself, 100
    expectLoanFile(vc.folder.readFile("CAR.DLY"), "0000" "0000" "000000000070c740" "00002041" "00000000" "00000000",
                   "5d02" "9407" "0000000000000000" "00000000" "00000000" "0000c842");
    ASSERT_EQ(context.directory.count(), 1);
    EXPECT_EQ(context.directory.at(0).name, "CAR");
    EXPECT_EQ(context.directory.at(0).kind, LoanKind::Daily);
}

// Listed in screen order, so the label of row r is kLabels[r - 5] for rows 5 to 11.
const char* const kLabels[] = {
    "NAME OF LOAN (8 CHARACTERS MAX)", "MONTHLY OR DAILY INTEREST", "OPENING BALANCE", "INTEREST RATE",
    "ESCROW PAYMENT", "MINIMUM PAYMENT (WITH ESCROW)", "ORIGINATION DATE (MM/DD/YY)",
};

TEST_F(NewLoanTest, FormShowsBoxLabelsAndAcceptedLooksInTheirColumns) {
    queueKeys(vc.device, FormInput{}.keys() + kEsc);
    runNewLoanEntry(context);
    const Screen& s = vc.device.screensAtKeys().back();  // at the confirmation

    EXPECT_EQ(s.text(1, 33, 14), "NEW LOAN ENTRY");
    EXPECT_EQ(s.colour(1, 33), 15);
    // The frame is 49 columns wide: a corner, 32 line characters, a tee, 14 more and a corner.
    // That puts the vertical bars in columns 1, 34 and 49.
    EXPECT_EQ(s.text(4, 1, 49), "\xDA" + std::string(32, '\xC4') + "\xC2" + std::string(14, '\xC4') + "\xBF");
    EXPECT_EQ(s.text(12, 1, 49), "\xC0" + std::string(32, '\xC4') + "\xC1" + std::string(14, '\xC4') + "\xD9");
    for (int row = 5; row <= 11; ++row)
        for (int column : {1, 34, 49}) {
            EXPECT_EQ(s.text(row, column, 1), "\xB3") << row << "," << column;
            EXPECT_EQ(s.colour(row, column), 15) << row << "," << column;
        }
    EXPECT_EQ(s.colour(4, 1), 15);
    EXPECT_EQ(s.colour(12, 49), 15);

    // Values in the right cell (columns 35 to 48), each ending in column 47, all in colour 7.
    const char* const values[] = {
        "        HOUSE ", "      MONTHLY ", "   $85,000.50 ", "      7.125 % ",
        "      $250.75 ", "      $800.00 ", " JAN 15, 1989 ",
    };
    for (int i = 0; i < 7; ++i) {
        const int row = 5 + i;
        EXPECT_EQ(s.text(row, 2, static_cast<int>(std::string(kLabels[i]).size())), kLabels[i]);
        EXPECT_EQ(s.colour(row, 2), 7) << row;
        EXPECT_EQ(s.text(row, 35, 14), values[i]) << row;
        EXPECT_EQ(s.colour(row, 47), 7) << row;
        // With the help text gone, the right border in column 49 is the last character on the row.
        // A leftover from column 50 onwards would make the trimmed row longer.
        EXPECT_EQ(s.trimmedRow(row).size(), 49u) << "help text left on row " << row;
    }
    EXPECT_EQ(s.text(11, 42, 1), ",");
    EXPECT_EQ(s.text(23, 1, 23), "<ESC> TO ABORT NEW LOAN");
    EXPECT_EQ(s.colour(23, 1), 7);
    EXPECT_EQ(s.text(23, 40, 27), "IS THE INFORMATION CORRECT?");
    EXPECT_EQ(s.colour(23, 40), 15);
}

TEST_F(NewLoanTest, ActiveRowHasItsHelpTextAndHighlightedLabelWhileTypingIsBright) {
    // Keys: H O U S E Enter M Enter 1 000 Enter Esc
    queueKeys(vc.device, "HOUSE\rM\r1000\r" + kEsc);
    runNewLoanEntry(context);
    // Index n is the screen as it stood when key n was read, before that key took effect. Counting
    // from 0, HOUSE and its Enter are 0 to 5, M and Enter 6 and 7, and 1000 is 8 to 11, so 12 is
    // the next Enter.
    const auto& screens = vc.device.screensAtKeys();

    const Screen& naming = screens[0];
    EXPECT_EQ(naming.text(5, 50, 27), "ENTER THE NAME OF YOUR LOAN");
    EXPECT_EQ(naming.colour(5, 50), 7);
    EXPECT_EQ(naming.colour(5, 2), 15);
    EXPECT_EQ(naming.colour(6, 2), 7);
    EXPECT_EQ(naming.text(5, 36, 1), "_");
    EXPECT_EQ(naming.colour(5, 36), 15);

    const Screen& balance = screens[12];  // the Enter after "1000"
    EXPECT_EQ(balance.text(7, 50, 29), "ENTER THE INITIAL LOAN AMOUNT");
    EXPECT_EQ(balance.colour(7, 50), 7);
    EXPECT_EQ(balance.colour(7, 2), 15);
    // While typing, the whole dollars end in column 43, leaving 44 to 46 for a point and cents.
    // Once accepted, the amount gains .00 and moves one column right, to end in column 47.
    EXPECT_EQ(balance.text(7, 35, 9), "   $1,000");
    EXPECT_EQ(balance.colour(7, 43), 15);
    EXPECT_EQ(balance.colour(5, 2), 7);
    EXPECT_EQ(balance.text(6, 50, 26), std::string(26, ' '));
    // The user typed only M; the accepted row shows the full word.
    EXPECT_EQ(balance.text(6, 37, 11), "    MONTHLY");

    const Screen& rate = screens.back();
    EXPECT_EQ(rate.text(8, 50, 23), "ENTER THE INTEREST RATE");
    EXPECT_EQ(rate.text(8, 47, 1), "%");
    EXPECT_EQ(rate.colour(8, 47), 15);
    EXPECT_EQ(rate.text(7, 36, 12), "   $1,000.00");
}

TEST_F(NewLoanTest, DailyLookAndASingleDigitDayKeepTheCommaInColumn42) {
    queueKeys(vc.device, kDailyCar.keys() + kEsc);
    runNewLoanEntry(context);
    const Screen& s = vc.device.screensAtKeys().back();
    EXPECT_EQ(s.text(5, 35, 14), "          CAR ");
    EXPECT_EQ(s.text(6, 35, 14), "        DAILY ");
    EXPECT_EQ(s.text(10, 35, 14), "      $100.00 ");
    // JUN starts in column 37, where JAN of a two-digit day starts in 36. The padding goes before
    // the month, so the comma does not move.
    EXPECT_EQ(s.text(11, 35, 14), "  JUN 5, 1940 ");
    EXPECT_EQ(s.text(11, 42, 1), ",");
}

TEST(NewLoanKind, FirstLetterDecidesAndAnythingElseStartsTheFieldOver) {
    struct Case {
        std::string typed;  // the kind row's keys, the last Enter excluded
        LoanKind kind;
    };
    // A carriage return inside a case ends a refused attempt, and the keys after it are the next
    // one. With "1DAILY" the leading digit is the first character, so the whole entry is refused
    // rather than read as DAILY.
    const Case cases[] = {
        {"MONTHLY", LoanKind::Monthly}, {"m", LoanKind::Monthly}, {"MAYBE", LoanKind::Monthly}, {"DAILY", LoanKind::Daily}, {"D1", LoanKind::Daily},
        {"X\rD", LoanKind::Daily},    {"\rM", LoanKind::Monthly}, {"1DAILY\rmonthly", LoanKind::Monthly},
    };
    for (const Case& c : cases) {
        // Every case types the name HOUSE, which a shared directory would refuse from the second
        // case on.
        NewLoanRun run;
        VirtualConsole& vc = run.vc;
        NewLoanContext& context = run.context;
        FormInput input;
        input.kind = c.typed;
        queueKeys(vc.device, input.keys() + "Y");
        runNewLoanEntry(context);
        ASSERT_EQ(context.directory.count(), 1) << c.typed;
        EXPECT_EQ(context.directory.at(0).kind, c.kind) << c.typed;
        EXPECT_TRUE(vc.folder.exists("HOUSE." + std::string(extensionOf(c.kind)))) << c.typed;
    }
}

TEST_F(NewLoanTest, RejectedKindClearsTheRowForANewStart) {
    queueKeys(vc.device, "HOUSE\rXYZ\r" + kEsc);
    runNewLoanEntry(context);
    const Screen& s = vc.device.screensAtKeys().back();
    EXPECT_EQ(s.text(6, 35, 14), " _" + std::string(12, ' '));
    EXPECT_EQ(s.text(6, 50, 26), "ENTER 'MONTHLY' OR 'DAILY'");
    EXPECT_EQ(s.colour(6, 2), 15);
}

TEST_F(NewLoanTest, NameOfAnyLoanEitherKindIsRefusedWithAMessage) {
    // The trailing spaces are deliberate: a padded entry must still match the typed HOUSE. The
    // kind is not known when the name is checked, so a loan of either kind blocks it.
    context.directory.append({"HOUSE   ", LoanKind::Monthly});
    context.directory.append({"CAR", LoanKind::Daily});
    const std::vector<LoanEntry> before = context.directory.entries();
    // car Enter, a key for the message, HOUSE Enter, a key, BOAT Enter, then Esc on the kind row.
    queueKeys(vc.device, "car\rxHOUSE\r.BOAT\r" + kEsc);
    runNewLoanEntry(context);
    const auto& screens = vc.device.screensAtKeys();

    for (int key : {4, 11}) {  // the key that dismisses each message
        const Screen& s = screens[static_cast<std::size_t>(key)];
        // The two trailing spaces matter: the message has 25 characters and the prompt it replaces
        // has 27, so without them the prompt's last two letters would remain.
        EXPECT_EQ(s.text(5, 50, 27), "THAT NAME IS ALREADY USED  ") << key;
        EXPECT_EQ(s.colour(5, 50), 15) << key;
    }
    for (int key : {5, 12}) {  // the first key typed after each message
        const Screen& s = screens[static_cast<std::size_t>(key)];
        EXPECT_EQ(s.text(5, 50, 27), "ENTER THE NAME OF YOUR LOAN") << key;
        EXPECT_EQ(s.colour(5, 50), 7) << key;
        // The dismissing keys x and . must not end up in the name, so the field is empty again,
        // with its cursor in column 36.
        EXPECT_EQ(s.text(5, 35, 14), " _" + std::string(12, ' ')) << key;
        EXPECT_EQ(s.colour(5, 2), 15) << key;
    }
    const Screen& accepted = screens.back();
    EXPECT_EQ(accepted.text(5, 35, 14), "         BOAT ");
    EXPECT_EQ(accepted.colour(5, 44), 7);

    EXPECT_TRUE(vc.folder.names().empty());
    ASSERT_EQ(context.directory.count(), 2);
    EXPECT_EQ(context.directory.at(0).name, before[0].name);
    EXPECT_EQ(context.directory.at(1).name, before[1].name);
}

TEST_F(NewLoanTest, MinimumPaymentHelpShowsTheBoundAndAPaymentBelowItStaysOpen) {
    queueKeys(vc.device, "HOUSE\rM\r12000\r10\r0\r99.99\r" + kEsc);
    runNewLoanEntry(context);
    const Screen& s = vc.device.screensAtKeys().back();  // Esc, after Enter on 99.99
    // The bound is a month's interest plus escrow: 12000 times 10 % over 12, plus 0, gives 100.00.
    // The 99.99 typed here falls one cent short.
    EXPECT_EQ(s.text(10, 50, 24), "MUST BE AT LEAST $100.00");
    EXPECT_EQ(s.colour(10, 50), 7);
    EXPECT_EQ(s.colour(10, 2), 15);
    EXPECT_EQ(s.text(10, 35, 12), "      $99.99");
    EXPECT_EQ(s.colour(10, 46), 15);
    // No help on the date row means that the form has not moved on.
    EXPECT_EQ(s.text(11, 50, 29), std::string(29, ' '));
    EXPECT_EQ(s.text(9, 36, 12), "       $0.00");
    EXPECT_TRUE(vc.folder.names().empty());
}

TEST(NewLoanAbort, EscapeAnywhereLeavesNoFileAndAnUnchangedDirectory) {
    const std::string full = FormInput{}.keys();
    // The prefixes stop before the first key, in the middle of a row, just after a row is
    // accepted, at the confirmation, and after a key the confirmation ignores.
    const std::string prefixes[] = {
        "",
        "HOU",
        "HOUSE\r",
        "HOUSE\rMON",
        "HOUSE\rM\r",
        "HOUSE\rM\r85000.5",
        "HOUSE\rM\r85000.5\r",
        "HOUSE\rM\r85000.5\r7.125\r",
        "HOUSE\rM\r85000.5\r7.125\r250.75\r",
        "HOUSE\rM\r85000.5\r7.125\r250.75\r800\r1/15",
        full,
        full + "q",
    };
    for (const std::string& prefix : prefixes) {
        NewLoanRun run;
        VirtualConsole& vc = run.vc;
        NewLoanContext& context = run.context;
        // One loan is listed beforehand so that an abort that cleared or altered the directory
        // would show, not only one that added to it.
        context.directory.append({"CAR     ", LoanKind::Daily});
        queueKeys(vc.device, prefix + kEsc);
        runNewLoanEntry(context);
        EXPECT_EQ(vc.device.keysLeft(), 0u) << prefix;
        EXPECT_TRUE(vc.folder.names().empty()) << prefix;
        ASSERT_EQ(context.directory.count(), 1) << prefix;
        EXPECT_EQ(context.directory.at(0).name, "CAR     ") << prefix;
        EXPECT_TRUE(screenIsBlank(vc.screen())) << prefix << "\n" << vc.screen().dump();
    }
}

TEST_F(NewLoanTest, NoStartsTheFormOverAndTheSameNameCanBeTypedAgain) {
    const std::string first = FormInput{}.keys();
    const FormInput second{"HOUSE", "D", "5000", "5", "0", "50", "12/31/39"};
    queueKeys(vc.device, first + "n" + second.keys() + "y");
    runNewLoanEntry(context);

    // The first form's keys take indexes 0 to first.size() - 1 and the n takes first.size(), so
    // this is the screen at the first key of the second form.
    const Screen& restarted = vc.device.screensAtKeys()[first.size() + 1];
    EXPECT_EQ(restarted.text(5, 35, 14), " _" + std::string(12, ' '));
    // Row 5 is checked separately because it is active again and holds the cursor; the others must
    // be empty.
    for (int row = 6; row <= 11; ++row) {
        EXPECT_EQ(restarted.text(row, 35, 14), std::string(14, ' ')) << row;
        EXPECT_EQ(restarted.text(row, 49, 1), "\xB3") << row;
        EXPECT_EQ(restarted.text(row, 2, 6), std::string(kLabels[row - 5]).substr(0, 6)) << row;
    }
    EXPECT_EQ(restarted.text(5, 50, 27), "ENTER THE NAME OF YOUR LOAN");
    EXPECT_EQ(restarted.text(23, 1, 23), "<ESC> TO ABORT NEW LOAN");
    EXPECT_EQ(restarted.text(23, 40, 34), std::string(34, ' '));

    // balance 5000, rate 5, escrow 0; header 12/31/2039, payment 50
    expectLoanFile(vc.folder.readFile("HOUSE.DLY"), "0000" "0000" "000000000088b340" "0000a040" "00000000" "00000000",
                   "cf04" "f707" "0000000000000000" "00000000" "00000000" "00004842");
    EXPECT_EQ(vc.folder.names(), std::vector<std::string>{"HOUSE.DLY"});
    ASSERT_EQ(context.directory.count(), 1);
    EXPECT_EQ(context.directory.at(0).kind, LoanKind::Daily);
}

TEST_F(NewLoanTest, NineteenLoansGetTheFormAndTheNewLoanBecomesTheTwentieth) {
    for (int i = 1; i <= 19; ++i) context.directory.append({"L" + std::to_string(i), LoanKind::Monthly});
    FormInput input;
    input.name = "L20";
    queueKeys(vc.device, input.keys() + "Y");
    runNewLoanEntry(context);
    ASSERT_EQ(context.directory.count(), 20);
    // Indexes start at 0, so the twentieth loan is at 19.
    EXPECT_EQ(context.directory.at(19).name, "L20");
    EXPECT_TRUE(vc.folder.exists("L20.MLY"));
}

TEST_F(NewLoanTest, TwentyLoansAreRefusedAfterOneKey) {
    for (int i = 1; i <= 20; ++i) context.directory.append({"L" + std::to_string(i), LoanKind::Monthly});
    queueKeys(vc.device, "xy");
    runNewLoanEntry(context);

    const Screen& s = vc.device.presented();
    EXPECT_EQ(s.trimmedRow(10), "THE PENNYWARDSTON CAN ONLY HANDLE TWENTY LOAN FILES AT A TIME.  BY STARTING");
    EXPECT_EQ(s.trimmedRow(11), "A NEW LOAN, YOU WILL EXCEED THAT LIMIT.  HIT ANY KEY TO RETURN TO THE MAIN");
    EXPECT_EQ(s.trimmedRow(12), "MENU, THEN SELECT A LOAN TO DELETE.");
    for (int row : {10, 11, 12}) EXPECT_EQ(s.colour(row, 1), 15) << row;
    for (int row : {1, 4, 5, 23}) EXPECT_EQ(s.trimmedRow(row), "") << row;
    // The x dismisses the notice and the y must stay queued: the refusal takes one key and does
    // not go on to the form.
    EXPECT_EQ(vc.device.keysLeft(), 1u);
    EXPECT_EQ(context.directory.count(), 20);
    EXPECT_TRUE(vc.folder.names().empty());
}

TEST_F(NewLoanTest, AFileOfThatNameAppearingMeanwhileIsNeitherReplacedNorListed) {
    queueKeys(vc.device, FormInput{}.keys());
    // The directory stays empty although the file exists, so the clash has to be caught when the
    // loan is created. It comes out as a Failure, with the existing contents untouched.
    vc.folder.writeFile("HOUSE.MLY", "someone else's");
    queueKeys(vc.device, "Y");
    EXPECT_THROW(runNewLoanEntry(context), Failure);
    EXPECT_EQ(vc.folder.readFile("HOUSE.MLY"), "someone else's");
    EXPECT_EQ(vc.folder.names(), std::vector<std::string>{"HOUSE.MLY"});
    EXPECT_EQ(context.directory.count(), 0);
}

TEST(NewLoanCreationFailure, AnyFailingStepLeavesNothingOnDiskAndNothingListed) {
    // The file made under its hidden name, its 500 records written, synced and closed, then
    // named, and the name made durable.
    using Call = testing::FaultyFileSystem::Call;
    const std::string made = ".HOUSE.MLY.pw-new";
    // Occurrences count from 0 and each record is a write of its own, so 0 to 499 are the 500
    // writes. The picks cover the first two, one in the middle and the last two.
    const std::vector<std::pair<Call, int>> steps = {{Call::Open, 0},  {Call::Write, 0},   {Call::Write, 1},
                                                     {Call::Write, 249}, {Call::Write, 498}, {Call::Write, 499},
                                                     {Call::Sync, 0},  {Call::Close, 0},   {Call::Link, 0},
                                                     {Call::SyncFolder, 0}};
    for (const auto& [call, occurrence] : steps) {
        SCOPED_TRACE(std::to_string(static_cast<int>(call)) + " #" + std::to_string(occurrence));
        NewLoanRun run;
        VirtualConsole& vc = run.vc;
        NewLoanContext& context = run.context;
        // A fault has to be set under the name its call uses: the hidden name while the file is
        // being made, the final name for the link.
        const std::string name = call == Call::Link ? "HOUSE.MLY" : call == Call::SyncFolder ? "" : made;
        vc.files.failOn(call, name, occurrence);
        queueKeys(vc.device, FormInput{}.keys() + "Y");
        EXPECT_THROW(runNewLoanEntry(context), Failure);
        // This holds for the folder sync too, when the file already has its final name: a loan is
        // listed only after every step of its creation has succeeded.
        EXPECT_EQ(context.directory.count(), 0);
        // Nothing on disk, but where the loan had its name already and only its durability
        // failed: then it is whole, and the program ends all the same.
        if (call == Call::SyncFolder) {
            EXPECT_EQ(vc.folder.names(), std::vector<std::string>{"HOUSE.MLY"});
        } else {
            EXPECT_TRUE(vc.folder.names().empty());
        }
    }
}

}  // namespace
}  // namespace pennywardston
