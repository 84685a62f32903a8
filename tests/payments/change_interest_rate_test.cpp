/*
 * Runs the interest rate change against a loan file with scripted keys, then compares both the
 * screen and the file's bytes. The keys are queued before the context is opened and the change is
 * called, and the bytes are copied beforehand, because the expected file is that copy with one
 * rate replaced. A write to any other field or record therefore fails too.
 */
#include "payments/change_interest_rate.h"

#include <cstring>

#include <gtest/gtest.h>

#include "payments/loan_fixture.h"
#include "support/key_script.h"

namespace pennywardston {
namespace {

using testing::LoanFixture;
using testing::LoanTerms;
using namespace testing::keys;

LoanTerms loanWith(double balance, float rate, float escrow, float minimumPayment) {
    return {.balance = balance, .rate = rate, .escrow = escrow, .minimumPayment = minimumPayment};
}

// The file as it was with only the state record's rate replaced.
std::string withRate(const std::string& bytes, int stateRecord, float rate) {
    // Decodes one record, changes its rate and puts it back, so the other bytes stay comparable.
    LoanRecord record = testing::recordIn(bytes, stateRecord);
    record.rate = rate;
    return testing::withRecord(bytes, stateRecord, record);
}

struct RateCase {
    const char* what;
    LoanTerms terms;
    std::string keys;  // ending in the Enter that is taken
    const char* currentLine;
    const char* boundLine;
    float stored;
};

TEST(ChangeInterestRate, ShowsTheBoundAndStoresARateWithinIt) {
    // After 7.2 is refused the typed text stays in the field: one backspace leaves "7." and 199
    // completes 7.199. The bound 7.1995 is displayed rounded up as 7.20, yet 7.2 itself is above
    // it. An Enter in the empty field stores zero.
    const RateCase cases[] = {
        {"7.2 refused, 7.199 taken", loanWith(100000.0, 6.0f, 200.0f, 800.0f), "7.2\r\b199\r",
         "CURRENT INTEREST RATE IS 6.000%.", "RATE CAN'T BE INCREASED ABOVE 7.20%", 7.199f},
        {"two-digit bound and rate", loanWith(100000.0, 12.5f, 300.0f, 1500.0f), "14.4\r\b\b\b\b\b\b14.399\r",
         "CURRENT INTEREST RATE IS 12.500%.", "RATE CAN'T BE INCREASED ABOVE 14.399%", 14.399f},
        {"capped at 99.999", loanWith(1000.0, 6.0f, 200.0f, 800.0f), "99.999\r",
         "CURRENT INTEREST RATE IS 6.000%.", "RATE CAN'T BE INCREASED ABOVE 99.999%", 99.999f},
        {"no balance left", loanWith(0.0, 6.0f, 200.0f, 800.0f), "45\r",
         "CURRENT INTEREST RATE IS 6.000%.", "RATE CAN'T BE INCREASED ABOVE 99.999%", 45.0f},
        {"zero", loanWith(100000.0, 6.0f, 200.0f, 800.0f), "\r",
         "CURRENT INTEREST RATE IS 6.000%.", "RATE CAN'T BE INCREASED ABOVE 7.20%", 0.0f},
    };
    for (const RateCase& c : cases) {
        // One payment occupies record 1, which puts the state record at 2.
        LoanFixture loan(c.terms, 1, 0.0);
        std::string before = loan.bytes();
        queueKeys(loan.vc.device, c.keys);
        LoanContext context = loan.open();
        changeInterestRate(context);
        // Padding to 42 columns also proves that nothing is left over to the right of the message.
        EXPECT_EQ(loan.vc.text(15, 38, 42), std::string(c.currentLine).append(42 - std::strlen(c.currentLine), ' '))
            << c.what;
        EXPECT_EQ(loan.vc.text(16, 38, 42), std::string(c.boundLine).append(42 - std::strlen(c.boundLine), ' '))
            << c.what;
        EXPECT_EQ(loan.vc.text(17, 38, 34), "WITHOUT FIRST CHANGING THE MINIMUM") << c.what;
        EXPECT_EQ(loan.vc.text(18, 38, 8), "PAYMENT.") << c.what;
        EXPECT_EQ(loan.vc.text(20, 38, 14), "INTEREST RATE:") << c.what;
        // Had the refused rate been accepted at the first Enter, the remaining keys would still be
        // waiting.
        EXPECT_EQ(loan.vc.device.keysLeft(), 0u) << c.what;
        EXPECT_EQ(loan.bytes(), withRate(before, 2, c.stored)) << c.what;
    }
}

TEST(ChangeInterestRate, TheFieldShowsTheTypedRateUnderItsMasks) {
    LoanFixture loan(loanWith(100000.0, 6.0f, 200.0f, 800.0f));
    queueKeys(loan.vc.device, "5.25" + kEsc);
    LoanContext context = loan.open();
    changeInterestRate(context);
    // Screen 1 is the one standing when the second key is read, so only the 5 has been typed.
    EXPECT_EQ(loan.vc.device.screensAtKeys()[1].text(20, 57, 13), " 5           ");
    EXPECT_EQ(loan.vc.text(20, 57, 13), " 5.250       ");
}

TEST(ChangeInterestRate, EscWritesNothing) {
    LoanFixture loan(loanWith(100000.0, 6.0f, 200.0f, 800.0f));
    std::string before = loan.bytes();
    // 7 is within the bound of 7.1995, so it is Esc alone that keeps it from being stored.
    queueKeys(loan.vc.device, "7" + kEsc);
    LoanContext context = loan.open();
    changeInterestRate(context);
    EXPECT_EQ(loan.bytes(), before);
}

}  // namespace
}  // namespace pennywardston
