/*
 * Deletes the last payment of loans written by LoanFixture and checks the prompt, the messages,
 * the waiting time and the bytes left in the file. Keys are queued before the operation runs,
 * because it reads its answer from the virtual device. Most results are read back from the stored
 * file through reload() or record(), so they show what was written and not what was held in
 * memory.
 */
#include "payments/delete_last_payment.h"

#include <gtest/gtest.h>

#include "payments/change_payment_and_escrow.h"
#include "payments/loan_fixture.h"
#include "support/key_script.h"

namespace pennywardston {
namespace {

using testing::LoanFixture;
using namespace testing::keys;

// Opens and loads the file again on every call, so a second delete starts from what the first one
// stored.
void deleteLast(LoanFixture& loan) {
    LoanContext context = loan.open();
    deleteLastPayment(context);
}

TEST(DeleteLastPayment, YesMakesTheLastPaymentTheStateRecordAgain) {
    LoanFixture loan({}, 3);
    // Taken before the delete, which rewrites record 3. With three payments, records 1 to 3 are
    // the payments and record 4 is the state record.
    LoanRecord third = loan.record(3);
    LoanRecord oldState = loan.record(4);
    queueKeys(loan.vc.device, "YZ");
    deleteLast(loan);

    // The screen as it stood when the answer was read; the prompt has to be checked there because
    // the later message is written over it.
    EXPECT_EQ(loan.vc.device.screensAtKeys()[0].text(16, 41, 13), "ARE YOU SURE?");
    EXPECT_EQ(loan.vc.device.screensAtKeys()[0].colour(16, 41), 31);
    EXPECT_EQ(loan.vc.text(16, 41, 21), "DELETING LAST PAYMENT");
    EXPECT_EQ(loan.vc.colour(16, 41), 31);
    EXPECT_EQ(loan.vc.console.colour(), 7);
    // Three seconds without reading the keyboard: the Z is still waiting.
    EXPECT_NEAR(loan.vc.device.secondsElapsed(), 3.0, 0.06);
    EXPECT_EQ(loan.vc.device.keysLeft(), 1u);

    // A state record is told from a payment by its zero date. Clearing the third payment's date is
    // therefore the whole change, and its stored balance, the one before that payment, becomes the
    // current one.
    LoanRecord expected = third;
    expected.monthDay = 0;
    expected.year = 0;
    EXPECT_EQ(loan.record(3).encode(), expected.encode());  // balance, rate, escrow, amount kept
    EXPECT_EQ(loan.record(4).encode(), oldState.encode());
    LoanState after = loan.reload();
    EXPECT_EQ(after.payments(), 2);
    EXPECT_EQ(after.balance, 99800.0);  // as before the third payment
    EXPECT_EQ(after.referenceMonthDay, loan.record(2).monthDay);
    EXPECT_EQ(after.referenceYear, loan.record(2).year);
}

// Each of the three payments takes 100.00 off 100000.00, so two deletes bring the balance from
// 99700.00 to 99900.00. The reference date goes back to the first payment's, 15 February 2010,
// stored as 215 and 2010. Both cases of the letter are accepted.
TEST(DeleteLastPayment, TwoDeletesRemoveTwoPayments) {
    LoanFixture loan({}, 3);
    queueKeys(loan.vc.device, "y");
    deleteLast(loan);
    queueKeys(loan.vc.device, "Y");
    deleteLast(loan);
    LoanState after = loan.reload();
    EXPECT_EQ(after.payments(), 1);
    EXPECT_EQ(after.balance, 99900.0);
    EXPECT_EQ(after.referenceMonthDay, 215);
    EXPECT_EQ(after.referenceYear, 2010);
}

// The new escrow of 250.00 is stored in the state record, while the payment still carries 200.00.
// When the payment's record becomes the state record again, its own escrow comes back with it.
TEST(DeleteLastPayment, AnEscrowChangedSinceTheDeletedPaymentIsUndoneWithIt) {
    LoanFixture loan({}, 1);
    queueKeys(loan.vc.device, "250" + kEnter + "N");
    LoanContext context = loan.open();
    changeEscrow(context);
    // Stops here if the change was not stored, since the rest would then prove nothing.
    ASSERT_EQ(loan.reload().escrow, 250.0f);
    queueKeys(loan.vc.device, "y");
    deleteLast(loan);
    LoanState after = loan.reload();
    EXPECT_EQ(after.escrow, 200.0f);
    EXPECT_EQ(after.payments(), 0);
}

// This message stays for two seconds, not three, and the file must be the same byte for byte.
TEST(DeleteLastPayment, NoPaymentsShowsTheMessageAndWritesNothing) {
    LoanFixture loan;
    std::string before = loan.bytes();
    queueKeys(loan.vc.device, "Y");
    deleteLast(loan);
    EXPECT_EQ(loan.vc.text(16, 37, 26), "NO PAYMENTS HAVE BEEN MADE");
    EXPECT_EQ(loan.vc.colour(16, 37), 31);
    EXPECT_EQ(loan.vc.console.colour(), 7);
    EXPECT_NEAR(loan.vc.device.secondsElapsed(), 2.0, 0.06);
    EXPECT_EQ(loan.bytes(), before);
}

TEST(DeleteLastPayment, AnyOtherAnswerChangesNothing) {
    const std::string answers[] = {"n", "N", kEsc, testing::kUp, testing::kDown, kEnter, "1"};
    for (const std::string& answer : answers) {
        LoanFixture loan({}, 2);
        std::string before = loan.bytes();
        queueKeys(loan.vc.device, answer);
        deleteLast(loan);
        EXPECT_EQ(loan.bytes(), before);
        // The prompt is still there, so no message about deleting was written over it.
        EXPECT_EQ(loan.vc.text(16, 41, 13), "ARE YOU SURE?");
        EXPECT_EQ(loan.vc.console.colour(), 7);
        EXPECT_EQ(loan.vc.device.keysLeft(), 0u);  // an extended key is taken whole
    }
}

// The clock counts seconds since midnight and starts again from 0 at 86400. Starting at 86398, a
// three-second wait ends at 1 in the new day; one that waited for the clock to reach 86401 would
// not end.
TEST(DeleteLastPayment, TheWaitEndsWhenTheClockPassesMidnight) {
    LoanFixture loan({}, 1);
    // Replace the console's clock: a device starting two seconds before midnight.
    testing::VirtualConsole late(86398.0f);
    LoanFile file = loan.openFile();
    LoanState state = LoanState::load(file);
    LoanEntry entry{"HOUSE", LoanKind::Monthly};
    // Built by hand because loan.open() would hand over the fixture's own console, whose clock is
    // not the late one.
    LoanContext context{late.console, loan.months, entry, file, state};
    queueKeys(late.device, "Y");
    deleteLastPayment(context);
    EXPECT_NEAR(late.device.secondsElapsed(), 3.0, 0.06);
    EXPECT_EQ(loan.reload().payments(), 0);
}

}  // namespace
}  // namespace pennywardston
