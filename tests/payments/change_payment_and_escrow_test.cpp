/*
 * Drives the minimum payment and escrow changes with scripted keys and checks the prompts and the
 * stored records. The escrow lives in the state record and the minimum payment in the header, so
 * one change can touch two records. Each change first takes an amount, then offers to move the
 * other value by the same difference. The amount is stored whatever the answer to that offer,
 * while Esc during the amount stores nothing. The fixture keeps the original bytes, from which the
 * expected file is built.
 */
#include "payments/change_payment_and_escrow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payments/loan_fixture.h"
#include "support/key_script.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::LoanFixture;
using testing::LoanTerms;
using testing::recordIn;
using testing::withRecord;

// Balance 100000 at 6 with escrow 200 and a minimum payment of 800, two payments made.
struct ChangeScreen : ::testing::Test {
    // Members are initialized in declaration order, so loan has to stay declared above before: its
    // file must exist when the bytes are read.
    ChangeScreen() : before(loan.bytes()) {}

    // Opens the loan anew on each call, so a second change in the same test starts from what the
    // file holds.
    void changePayment() {
        LoanContext context = loan.open();
        changeMinimumPayment(context);
    }
    void changeTheEscrow() {
        LoanContext context = loan.open();
        changeEscrow(context);
    }
    // The records as they were, with the state record's escrow and the header's minimum
    // payment replaced: what a change may write, and nothing else.
    std::string expectedBytes(float escrow, float minimumPayment) const {
        // Two payments fill records 1 and 2, which makes record 3 the state record.
        LoanRecord state = recordIn(before, 3);
        state.escrow = escrow;
        LoanRecord header = recordIn(before, kHeaderRecord);
        header.amount = minimumPayment;
        return withRecord(withRecord(before, 3, state), kHeaderRecord, header);
    }

    // The 0.0 keeps the balance at 100000 despite the two payments; the bound of 700.005 depends
    // on it.
    LoanFixture loan{LoanTerms{}, 2, 0.0};
    const std::string before;
};

TEST_F(ChangeScreen, MinimumPaymentShowsTheCurrentValueAndTheBound) {
    // The two backspaces turn the refused 700.00 into "700." and 01 completes 700.01. The proposal
    // is then 200 + 700.01 - 800 = 100.01, which N declines.
    queueKeys(loan.vc.device, "700.00" + kEnter + "\b\b01" + kEnter + "N");
    changePayment();
    EXPECT_EQ(loan.vc.text(15, 38, 27), "CURRENT PAYMENT IS $800.00.");
    EXPECT_EQ(loan.vc.text(16, 38, 40), "PAYMENT CAN'T BE DECREASED BELOW $700.01");
    EXPECT_EQ(loan.vc.text(17, 38, 35), "WITHOUT FIRST CHANGING THE INTEREST");
    EXPECT_EQ(loan.vc.text(18, 38, 23), "RATE OR ESCROW PAYMENT.");
    EXPECT_EQ(loan.vc.text(20, 38, 34), "PAYMENT (WITH ESCROW):     $700.01");
    EXPECT_EQ(loan.vc.text(22, 38, 36), "SHOULD ESCROW BE CHANGED TO $100.01?");
    EXPECT_EQ(loan.vc.colour(22, 38), 7);
    // 700.00 is below the bound 700.0050048828125 and was refused; 700.01 was taken.
    EXPECT_EQ(loan.bytes(), expectedBytes(200.0f, 700.01f));
}

// Each change proposes the other value it keeps in step; Y (either case) takes the proposal,
// any other answer leaves it.
struct ShownText {
    int row;
    int column;
    std::string text;
};

struct LinkedChange {
    const char* what;
    // A pointer to the change under test, so that one test body serves both directions.
    void (*change)(LoanContext&);
    std::string keys;
    std::vector<ShownText> shown;
    float escrow;
    float minimumPayment;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LinkedChange. Failures then name the case instead of dumping the bytes of the struct.
void PrintTo(const LinkedChange& change, std::ostream* out) { *out << change.what; }

// 200 + 900 - 800 = 300.
const std::vector<ShownText> kPaymentProposal = {{22, 38, "SHOULD ESCROW BE CHANGED TO $300.00?"}};
// 800 + 250 - 200 = 850. The blank at column 63 follows the 25 characters that start at 38: unlike
// the payment message, this one has no full stop.
const std::vector<ShownText> kEscrowProposal = {{15, 38, "CURRENT ESCROW IS $200.00"},
                                                {15, 63, " "},
                                                {17, 38, "ESCROW PAYMENT: $250"},
                                                {19, 38, "SHOULD PAYMENT BE CHANGED TO $850.00?"}};

// Each case gets a fresh fixture, so it starts from escrow 200 and payment 800.
class LinkedChanges : public ChangeScreen, public ::testing::WithParamInterface<LinkedChange> {};

TEST_P(LinkedChanges, TheAnswerDecidesWhetherTheProposedValueIsWrittenToo) {
    const LinkedChange& c = GetParam();
    queueKeys(loan.vc.device, c.keys);
    LoanContext context = loan.open();
    c.change(context);
    for (const ShownText& shown : c.shown)
        EXPECT_EQ(loan.vc.text(shown.row, shown.column, static_cast<int>(shown.text.size())), shown.text)
            << shown.row << "," << shown.column;
    EXPECT_EQ(loan.bytes(), expectedBytes(c.escrow, c.minimumPayment));
}

// Esc at the question only declines the proposal: the 900 already entered is still stored.
INSTANTIATE_TEST_SUITE_P(
    Answers, LinkedChanges,
    ::testing::Values(
        LinkedChange{"minimum payment, Y", changeMinimumPayment, "900" + kEnter + "Y", kPaymentProposal, 300.0f, 900.0f},
        LinkedChange{"minimum payment, y", changeMinimumPayment, "900" + kEnter + "y", kPaymentProposal, 300.0f, 900.0f},
        LinkedChange{"minimum payment, N", changeMinimumPayment, "900" + kEnter + "N", kPaymentProposal, 200.0f, 900.0f},
        LinkedChange{"minimum payment, Esc", changeMinimumPayment, "900" + kEnter + kEsc, kPaymentProposal, 200.0f,
                     900.0f},
        LinkedChange{"escrow, Y", changeEscrow, "250" + kEnter + "Y", kEscrowProposal, 250.0f, 850.0f},
        LinkedChange{"escrow, y", changeEscrow, "250" + kEnter + "y", kEscrowProposal, 250.0f, 850.0f},
        LinkedChange{"escrow, N", changeEscrow, "250" + kEnter + "N", kEscrowProposal, 250.0f, 800.0f},
        LinkedChange{"escrow, X", changeEscrow, "250" + kEnter + "X", kEscrowProposal, 250.0f, 800.0f}));

TEST_F(ChangeScreen, EscrowMayBecomeZeroAndTakesThreeWholeDigits) {
    // The fourth digit is dropped, leaving 123, and N keeps the payment at 800.
    queueKeys(loan.vc.device, "1234" + kEnter + "N");
    changeTheEscrow();
    EXPECT_EQ(loan.vc.text(17, 53, 5), " $123");
    EXPECT_EQ(loan.bytes(), expectedBytes(123.0f, 800.0f));

    LoanFixture zero;
    // Enter in the empty field means an escrow of 0, and Y then lowers the payment to 800 + 0 -
    // 200 = 600. With no payments made, the state record is record 1.
    queueKeys(zero.vc.device, kEnter + "Y");
    LoanContext context = zero.open();
    changeEscrow(context);
    EXPECT_EQ(zero.record(1).escrow, 0.0f);
    EXPECT_EQ(zero.record(kHeaderRecord).amount, 600.0f);
}

TEST_F(ChangeScreen, EscInTheAmountWritesNothing) {
    // 900 is above the bound, so Enter would have taken it.
    queueKeys(loan.vc.device, "900" + kEsc);
    changePayment();
    EXPECT_EQ(loan.bytes(), before);
    queueKeys(loan.vc.device, "250" + kEsc);
    changeTheEscrow();
    EXPECT_EQ(loan.bytes(), before);
}

TEST(ChangeMinimumPayment, ANegativeProposalIsShownInTheOverflowFormAndStoredOnYes) {
    // The interest is 1000 * 6 / 1200 = 5, so the bound is 5 + 300 + 0.005, shown as 305.01.
    // Paying 400 instead of 1500 proposes 300 - 1100 = -800, which is too wide for the amount's
    // mask and is printed with a leading %.
    LoanFixture loan({.balance = 1000.0, .escrow = 300.0f, .minimumPayment = 1500.0f});
    queueKeys(loan.vc.device, "400" + kEnter + "Y");
    LoanContext context = loan.open();
    changeMinimumPayment(context);
    EXPECT_EQ(loan.vc.text(16, 38, 40), "PAYMENT CAN'T BE DECREASED BELOW $305.01");
    EXPECT_EQ(loan.vc.text(22, 38, 38), "SHOULD ESCROW BE CHANGED TO $%-800.00?");
    EXPECT_EQ(loan.record(1).escrow, -800.0f);
    EXPECT_EQ(loan.record(kHeaderRecord).amount, 400.0f);
}

}  // namespace
}  // namespace pennywardston
