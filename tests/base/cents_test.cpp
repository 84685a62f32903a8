/*
 * Checks Cents, an exact amount read from and written as text with two decimals. Most tests go in
 * and out through that text, so no rounding of a double can hide an error in the sums. Tables
 * cover signs, carries and amounts beyond 64 bits, and a seeded random test compares the results
 * with 64-bit integer arithmetic. The last test joins Cents to plainFigure, whose text it must
 * accept as it comes.
 */
#include "base/cents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>

#include "base/plain_figure.h"
#include "support/shown_figures.h"

namespace pennywardston {
namespace {

Cents shown(const char* text) { return Cents::fromShown(text); }

TEST(Cents, ReadsAShownFigureAndWritesItBackInItsShortestForm) {
    struct Case {
        const char* read;
        const char* written;
    };
    // Leading zeros go and a zero loses its minus sign, so an amount has a single written form and
    // "-0.00" equals a default Cents.
    const Case cases[] = {
        {"0.00", "0.00"},     {"-0.00", "0.00"},       {"0.05", "0.05"},         {"-0.05", "-0.05"},
        {"0.50", "0.50"},     {"12.30", "12.30"},      {"119144.91", "119144.91"}, {"-86.91", "-86.91"},
        {"000120.00", "120.00"}, {"-007.10", "-7.10"}, {"99999999999999999999999.99", "99999999999999999999999.99"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(c.read).shown(), c.written) << c.read;
    EXPECT_EQ(Cents().shown(), "0.00");
    EXPECT_EQ(shown("-0.00"), Cents());
    EXPECT_EQ(-Cents(), Cents());
}

TEST(Cents, RefusesWhatIsNotAFigureShownWithTwoDecimals) {
    // "1.-0" has two characters after the point, so counting them is not enough: each must be a
    // digit.
    for (const char* text : {"", "-", ".", "12", "12.", "12.3", "12.345", ".50", "-.50", "+1.00", " 1.00", "1.00 ",
                             "1,000.00", "1e5.00", "%INF", "%NAN", "--1.00", "1.-0"}) {
        EXPECT_THROW(Cents::fromShown(text), std::invalid_argument) << '"' << text << '"';
    }
}

TEST(Cents, SumsAndDifferencesAreExactWithEverySignAndCarry) {
    struct Case {
        const char* a;
        const char* b;
        const char* sum;
        const char* difference;  // a - b
    };
    // Some rows make a carry or borrow run through the whole number: 999.99 + 0.01 turns each 9
    // into 0 and adds a digit, and 1000.00 - 0.01 loses one again.
    const Case cases[] = {
        {"117910.04", "117782.41", "235692.45", "127.63"},
        {"117782.41", "117910.04", "235692.45", "-127.63"},
        {"0.01", "0.99", "1.00", "-0.98"},
        {"999.99", "0.01", "1000.00", "999.98"},
        {"1000.00", "0.01", "1000.01", "999.99"},
        {"-5.00", "-2.50", "-7.50", "-2.50"},
        {"-2.50", "5.00", "2.50", "-7.50"},
        {"5.00", "-5.00", "0.00", "10.00"},
        {"-5.00", "-5.00", "-10.00", "0.00"},
        {"84.93", "0.00", "84.93", "84.93"},
        {"0.00", "84.93", "84.93", "-84.93"},
        // Far beyond 64 bits: a double's range is not a limit.
        {"340282346638528859811704183484516925440.00", "0.01", "340282346638528859811704183484516925440.01",
         "340282346638528859811704183484516925439.99"},
        {"100000000000000000000000000000.00", "-99999999999999999999999999999.99", "0.01",
         "199999999999999999999999999999.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " and " + c.b);
        EXPECT_EQ((shown(c.a) + shown(c.b)).shown(), c.sum);
        EXPECT_EQ((shown(c.a) - shown(c.b)).shown(), c.difference);
        // Swapping the operands must give the negated difference. Where the two are equal, as with
        // -5.00 and -5.00, both sides must be 0.00 without a sign.
        EXPECT_EQ((shown(c.b) - shown(c.a)).shown(), (-(shown(c.a) - shown(c.b))).shown());
    }
}

// Against integer arithmetic on amounts that fit 64 bits, from a fixed seed.
TEST(Cents, AgreesWithWholeNumbersOfCents) {
    // The constant seed makes a failing round come back on the next run with the same library.
    std::mt19937_64 random(20240501);
    std::uniform_int_distribution<std::int64_t> small(-100000, 100000);
    // The limit of 2 to the power 60 keeps a + b and a - b within 2 to the power 61, so the
    // int64_t reference sums cannot overflow.
    std::uniform_int_distribution<std::int64_t> large(-(std::int64_t{1} << 60), std::int64_t{1} << 60);
    for (int round = 0; round < 2000; ++round) {
        // The two remainders mix the sizes in a cycle of six rounds: round 0 takes two large
        // amounts, round 1 two small ones, round 2 a large a with a small b, and round 3 the
        // reverse.
        const std::int64_t a = round % 2 ? small(random) : large(random);
        const std::int64_t b = round % 3 ? small(random) : large(random);
        SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
        const Cents ca = Cents::fromShown(testing::shownCents(a));
        const Cents cb = Cents::fromShown(testing::shownCents(b));
        // ASSERT ends the test at the first bad round, which saves up to 2000 repeats of one
        // failure.
        ASSERT_EQ(ca.shown(), testing::shownCents(a));
        ASSERT_EQ((ca + cb).shown(), testing::shownCents(a + b));
        ASSERT_EQ((ca - cb).shown(), testing::shownCents(a - b));
    }
}

// What the CSV reads: plainFigure's digits under a mask of two decimals, as PictureFormat
// rounds them (half away from zero at the cent), taken as they are.
TEST(Cents, TakesPlainFiguresAsShown) {
    struct Case {
        double value;
        const char* cents;
    };
    // -0.004 rounds to zero and drops its sign, while -0.005 is exactly half a cent as written and
    // moves away from zero to -0.01.
    const Case cases[] = {
        {117782.415, "117782.42"}, {-0.004, "0.00"}, {-0.005, "-0.01"}, {2.675, "2.68"}, {1e20, "100000000000000000000.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Cents::fromShown(plainFigure("########.##", c.value)).shown(), c.cents) << c.value;
}

}  // namespace
}  // namespace pennywardston
