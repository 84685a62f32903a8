#include "payments/change_payment_and_escrow.h"

#include <gtest/gtest.h>

#include "payments/loan_fixture.h"

namespace pennywardston {
namespace {

using testing::LoanFixture;
using testing::LoanTerms;

// Balance 100000 at 6 with escrow 200 and a minimum payment of 800, two payments made.
struct ChangeScreen : ::testing::Test {
    ChangeScreen() {
        loan.addPayments(2, 0.0);
        before = loan.bytes();
    }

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
        std::string bytes = before;
        LoanRecord state = LoanRecord::decode(recordBytes(3));
        state.escrow = escrow;
        LoanRecord header = LoanRecord::decode(recordBytes(kHeaderRecord));
        header.amount = minimumPayment;
        put(bytes, 3, state);
        put(bytes, kHeaderRecord, header);
        return bytes;
    }

    LoanFixture loan;
    std::string before;

private:
    LoanRecord::Bytes recordBytes(int number) const {
        LoanRecord::Bytes bytes{};
        for (int i = 0; i < LoanRecord::kSize; ++i)
            bytes[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(before[static_cast<std::size_t>((number - 1) * LoanRecord::kSize + i)]);
        return bytes;
    }
    static void put(std::string& bytes, int number, const LoanRecord& record) {
        LoanRecord::Bytes encoded = record.encode();
        bytes.replace(static_cast<std::size_t>((number - 1) * LoanRecord::kSize), LoanRecord::kSize,
                      std::string(encoded.begin(), encoded.end()));
    }
};

TEST_F(ChangeScreen, MinimumPaymentShowsTheCurrentValueAndTheBound) {
    loan.vc.device.type("700.00").key(VirtualDevice::enter()).type("\b\b01").key(VirtualDevice::enter()).type("N");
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

TEST_F(ChangeScreen, MinimumPaymentWithTheLinkedEscrow) {
    struct Case {
        const char* answer;
        float escrow;
    };
    const Case cases[] = {{"Y", 300.0f}, {"y", 300.0f}, {"N", 200.0f}, {"\x1b", 200.0f}};
    for (const Case& c : cases) {
        LoanFixture fresh;  // the same loan afresh for each answer
        fresh.addPayments(2, 0.0);
        fresh.vc.device.type("900").key(VirtualDevice::enter()).type(c.answer);
        LoanContext context = fresh.open();
        changeMinimumPayment(context);
        EXPECT_EQ(fresh.vc.text(22, 38, 36), "SHOULD ESCROW BE CHANGED TO $300.00?") << c.answer;
        EXPECT_EQ(fresh.bytes(), expectedBytes(c.escrow, 900.0f)) << c.answer;
    }
}

TEST_F(ChangeScreen, EscrowWithTheLinkedPayment) {
    struct Case {
        const char* answer;
        float minimumPayment;
    };
    const Case cases[] = {{"Y", 850.0f}, {"y", 850.0f}, {"N", 800.0f}, {"X", 800.0f}};
    for (const Case& c : cases) {
        LoanFixture fresh;  // the same loan afresh for each answer
        fresh.addPayments(2, 0.0);
        fresh.vc.device.type("250").key(VirtualDevice::enter()).type(c.answer);
        LoanContext context = fresh.open();
        changeEscrow(context);
        EXPECT_EQ(fresh.vc.text(15, 38, 25), "CURRENT ESCROW IS $200.00") << c.answer;
        EXPECT_EQ(fresh.vc.text(15, 63, 1), " ");
        EXPECT_EQ(fresh.vc.text(17, 38, 20), "ESCROW PAYMENT: $250") << c.answer;
        EXPECT_EQ(fresh.vc.text(19, 38, 37), "SHOULD PAYMENT BE CHANGED TO $850.00?") << c.answer;
        EXPECT_EQ(fresh.bytes(), expectedBytes(250.0f, c.minimumPayment)) << c.answer;
    }
}

TEST_F(ChangeScreen, EscrowMayBecomeZeroAndTakesThreeWholeDigits) {
    loan.vc.device.type("1234").key(VirtualDevice::enter()).type("N");
    changeTheEscrow();
    EXPECT_EQ(loan.vc.text(17, 53, 5), " $123");
    EXPECT_EQ(loan.bytes(), expectedBytes(123.0f, 800.0f));

    LoanFixture zero;
    zero.vc.device.key(VirtualDevice::enter()).type("Y");
    LoanContext context = zero.open();
    changeEscrow(context);
    EXPECT_EQ(zero.record(1).escrow, 0.0f);
    EXPECT_EQ(zero.record(kHeaderRecord).amount, 600.0f);
}

TEST_F(ChangeScreen, EscInTheAmountWritesNothing) {
    loan.vc.device.type("900").key(VirtualDevice::escape());
    changePayment();
    EXPECT_EQ(loan.bytes(), before);
    loan.vc.device.type("250").key(VirtualDevice::escape());
    changeTheEscrow();
    EXPECT_EQ(loan.bytes(), before);
}

TEST(ChangeMinimumPayment, ANegativeProposalIsShownInTheOverflowFormAndStoredOnYes) {
    LoanTerms terms;
    terms.balance = 1000.0;
    terms.escrow = 300.0f;
    terms.minimumPayment = 1500.0f;
    LoanFixture loan(terms);
    loan.vc.device.type("400").key(VirtualDevice::enter()).type("Y");
    LoanContext context = loan.open();
    changeMinimumPayment(context);
    EXPECT_EQ(loan.vc.text(16, 38, 40), "PAYMENT CAN'T BE DECREASED BELOW $305.01");
    EXPECT_EQ(loan.vc.text(22, 38, 38), "SHOULD ESCROW BE CHANGED TO $%-800.00?");
    EXPECT_EQ(loan.record(1).escrow, -800.0f);
    EXPECT_EQ(loan.record(kHeaderRecord).amount, 400.0f);
}

}  // namespace
}  // namespace pennywardston
