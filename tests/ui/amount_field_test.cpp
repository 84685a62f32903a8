/*
 * Plays queued key scripts into an amount field on a virtual console and checks the outcome, the
 * number held and what the screen shows. A script is queued before run is called; run then takes
 * keys until an Enter is accepted or Esc ends it. The device keeps a picture of the screen for
 * each key, made before that key acts, so a test can look at the field during typing as well as
 * after the run. typeInto wraps this path for the table of entry cases.
 */
#include "ui/amount_field.h"

#include <gtest/gtest.h>

#include <string>

#include "support/key_script.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;
using Width = AmountFieldUse::Width;
using Point = AmountFieldUse::Point;

// The fields as the new loan form, the calculator and the change screens set them up.
const AmountFieldUse kOpeningBalance{Width::Double, 7, 35, "$$###,###", "$$###,###.##", 2, 100000, Point::Always, 0};
// The point is ignored while the value is below 1, so typing 0.5 gives 5.
const AmountFieldUse kNewLoanRate{Width::Single, 8, 36, "######", "######.###", 3, 10, Point::OnlyFromOne, 0};
// A further whole digit is taken while the value is below the bound of 1000: 123 takes the 4, and
// 1234 refuses the 5.
const AmountFieldUse kNewLoanEscrow{Width::Single, 9, 35, "$$###,###", "$$###,###.##", 2, 1000, Point::Always, 0};
const AmountFieldUse kExtraPayment{Width::Single, 19, 66, "$$##,###", "$$##,###.##", 2, 10000, Point::Always, 0};
// With a bound of 0 a single whole digit counts: 0 still takes one, so 05 gives 5, but 1 refuses
// the 2.
const AmountFieldUse kRateIncrement{Width::Single, 8, 25, "######", "######.###", 3, 0, Point::Always, 0};
const AmountFieldUse kChangedRate{Width::Single, 20, 57, "##", "##.###", 3, 10, Point::Always, 13};
const AmountFieldUse kChangedEscrow{Width::Single, 17, 53, "$$###", "$$###.##", 2, 100, Point::Always, 13};

struct Typed {
    EditOutcome outcome;
    double value;
    Screen atLastKey;  // the field as shown when its last key was taken
};

// Runs one field on a fresh console. The script has to end the run itself, with an Enter that
// accept lets through or with Esc. An empty accept lets Enter through even at 0.
Typed typeInto(const AmountFieldUse& use, std::string_view keys, const AmountField::Acceptance& accept = {},
               const AmountField::AcceptedLook& look = {}) {
    VirtualConsole vc;
    vc.console.setColour(15);
    queueKeys(vc.device, keys);
    AmountField field(use);
    EditOutcome outcome = field.run(vc.console, accept, look);
    // The last picture was made as the ending key was read, so it shows the typed value before any
    // accepted look is drawn.
    return {outcome, field.value(), vc.device.screensAtKeys().back()};
}

// The length of shown sets how many columns are compared, so its trailing blanks count too.
struct Case {
    const char* what;
    const AmountFieldUse* use;
    std::string keys;   // ends with Enter
    double value;       // exactly as the field holds it
    const char* shown;  // the blanked area from the typing column, when Enter was taken
};

// The mask without decimals is shown until a point is typed. Backspace walks back through the same
// states: 12.34 goes to 12.3, to 12 with its point, to plain 12 and then to 1, so a 9 typed after
// four backspaces gives 19.
TEST(AmountField, DigitsPointsAndBackspaceFollowTheEntryStates) {
    // Values are compared exactly and so pin down the arithmetic: 99 + 0.9 + 0.09 in double gives
    // 99.990000000000009, one step above the double nearest to 99.99. In the backspace cases on
    // 12.70 and 7.120, plain truncation of the stored single would give 12.6 and 7.11.
    const Case cases[] = {
        {"seventh digit refused below the cap", &kOpeningBalance, "1234567\r", 123456.0, " $123,456   "},
        {"money decimals", &kOpeningBalance, "12.34\r", 12.34, "      $12.34"},
        {"third decimal ignored in money", &kOpeningBalance, "12.345\r", 12.34, "      $12.34"},
        {"decimals added in double", &kOpeningBalance, "99.99\r", 99.990000000000009, "      $99.99"},
        {"single field: double sums stored as single", &kNewLoanEscrow, "123.45\r", 123.45000457763672,
         "     $123.45"},
        {"escrow keeps four whole digits", &kNewLoanEscrow, "12345\r", 1234.0, "   $1,234   "},
        {"extra payment keeps five whole digits", &kExtraPayment, "123456\r", 12345.0, " $12,345   "},
        {"changed escrow keeps three whole digits", &kChangedEscrow, "1234\r", 123.0, " $123        "},
        {"changed rate keeps two whole digits", &kChangedRate, "123\r", 12.0, "12           "},
        {"point before 1 ignored where it needs 1", &kNewLoanRate, "0.5\r", 5.0, "     5    "},
        {"rate takes three decimals", &kNewLoanRate, "7.125\r", 7.125, "     7.125"},
        {"changed rate takes the point at 0", &kChangedRate, ".5\r", 0.5, " 0.500       "},
        {"increment takes one digit", &kRateIncrement, "12\r", 1.0, "     1    "},
        {"increment after 0", &kRateIncrement, "05\r", 5.0, "     5    "},
        {"increment decimals", &kRateIncrement, ".25\r", 0.25, "     0.250"},
        {"backspace drops the last whole digit", &kOpeningBalance, "12345\b\r", 1234.0, "   $1,234   "},
        {"backspace on empty stays 0", &kOpeningBalance, "\b\b\r", 0.0, "       $0   "},
        {"backspace in point typed returns to the whole mask", &kOpeningBalance, "5.\b\r", 5.0, "       $5   "},
        {"backspace from one decimal keeps the point", &kOpeningBalance, "5.7\b\r", 5.0, "       $5.00"},
        {"backspace from two decimals drops one", &kOpeningBalance, "12.34\b\r", 12.3, "      $12.30"},
        {"backspace from three decimals drops one", &kNewLoanRate, "1.234\b\r", 1.2300000190734863, "     1.230"},
        // 12.7 and 7.12 are stored a hair below their decimals: the digit before the dropped one stays.
        {"backspace from two decimals keeps the first in single", &kExtraPayment, "12.70\b\r", 12.699999809265137,
         "     $12.70"},
        {"backspace from three decimals keeps the second in single", &kNewLoanRate, "7.120\b\r", 7.119999885559082,
         "     7.120"},
        {"backspace then digits again", &kOpeningBalance, "12.34\b\b\b\b9\r", 19.0, "      $19   "},
        {"second point and letters ignored", &kOpeningBalance, "1.A.2\r", 1.2, "       $1.20"},
        {"extended key ignored, scan code is no digit", &kOpeningBalance, "4" + kLeft + "2\r", 42.0, "      $42   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Typed typed = typeInto(*c.use, c.keys);
        EXPECT_EQ(typed.outcome, EditOutcome::Accepted);
        EXPECT_EQ(typed.value, c.value);
        const int width = static_cast<int>(std::string(c.shown).size());
        EXPECT_EQ(typed.atLastKey.text(c.use->row, c.use->typingColumn, width), c.shown);
        // The last column compared is a blank in many cases, so the blanked area must carry the
        // typing colour as well.
        EXPECT_EQ(typed.atLastKey.colour(c.use->row, c.use->typingColumn + width - 1), 15);
    }
}

TEST(AmountField, EnterWaitsForTheOwnersTestAndEscAborts) {
    // An escrow of 0 is acceptable; the field shows 0 before anything is typed.
    Typed zero = typeInto(kNewLoanEscrow, "\r", [](double) { return true; });
    EXPECT_EQ(zero.outcome, EditOutcome::Accepted);
    EXPECT_EQ(zero.value, 0.0);
    EXPECT_EQ(zero.atLastKey.text(9, 35, 12), "       $0   ");

    // Below the bound Enter is ignored; the value typed afterwards still builds on it.
    auto atLeast100 = [](double value) { return value >= 100.0; };
    // 99.99 is under 100, so the first Enter does nothing. Three backspaces take off both decimals
    // and the point, and the 9 turns 99 into 999.
    Typed refused = typeInto(kExtraPayment, "99.99\r\b\b\b9\r", atLeast100);
    EXPECT_EQ(refused.outcome, EditOutcome::Accepted);
    EXPECT_EQ(refused.value, 999.0);

    Typed aborted = typeInto(kExtraPayment, "50\r" + kEsc, atLeast100);
    EXPECT_EQ(aborted.outcome, EditOutcome::Aborted);
}

TEST(AmountField, AcceptedLookIsDrawnOnTheBlankedArea) {
    VirtualConsole vc;
    vc.console.setColour(15);
    queueKeys(vc.device, "12.5\r");
    AmountField field(kNewLoanRate);
    EXPECT_EQ(field.run(vc.console, {}, amountLook(8, 36, "######.###", " %", Width::Single)),
              EditOutcome::Accepted);
    EXPECT_EQ(field.singleValue(), 12.5f);
    // Columns 35 to 48 take in one blank on each side of the look, which fills 36 to 47: ten for
    // the mask and two for the suffix.
    EXPECT_EQ(vc.text(8, 35, 14), "     12.500 % ");
    EXPECT_EQ(vc.colour(8, 36), 7);
    EXPECT_EQ(vc.colour(8, 47), 7);
}

TEST(AmountField, WithoutALookTheTypedValueStays) {
    VirtualConsole vc;
    queueKeys(vc.device, "85\r");
    AmountField field(kChangedEscrow);
    EXPECT_EQ(field.run(vc.console, {}), EditOutcome::Accepted);
    EXPECT_EQ(vc.text(17, 53, 13), "  $85        ");
}

TEST(AmountField, EveryRunStartsFromZero) {
    VirtualConsole vc;
    // One queue feeds both runs, so the first must stop reading at its Enter and leave the 3 for
    // the second.
    queueKeys(vc.device, "77\r3\r");
    AmountField field(kOpeningBalance);
    field.run(vc.console, {});
    EXPECT_EQ(field.value(), 77.0);
    field.run(vc.console, {});
    EXPECT_EQ(field.value(), 3.0);
    // Picture 3 belongs to the fourth key, the 3, so it shows the second run before it has taken
    // anything.
    EXPECT_EQ(vc.device.screensAtKeys()[3].text(7, 35, 12), "       $0   ");
}

}  // namespace
}  // namespace pennywardston
