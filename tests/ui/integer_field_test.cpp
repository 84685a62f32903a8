/*
 * Types digits into whole-number fields on a virtual console and checks which are taken, when
 * Enter counts and what stays on screen. The digit rule in the field's setup filters keys as they
 * arrive, while the test passed to run judges the finished number at Enter. A refused Enter leaves
 * the number open for editing, and a new run starts again from 0.
 */
#include "ui/integer_field.h"

#include <gtest/gtest.h>

#include <string>

#include "base/picture_format.h"
#include "support/key_script.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;
using Rule = IntegerFieldUse::DigitRule;

// The first digit must be 1 or 2 and the fourth is the last, so the largest year that can be typed
// is 2999, well within 16 bits.
const IntegerFieldUse kPrintYear{20, 66, "####", 13, Rule::Year};
// A digit is taken while the value is below 10: 3 takes the 0, and 30 refuses the 5. A leading 0
// leaves the value at 0 and uses up no place, so 015 gives 15.
const IntegerFieldUse kLoanLength{7, 31, "######", 3, Rule::BelowTen};

struct Case {
    const char* what;
    const IntegerFieldUse* use;
    std::string keys;  // ends with Enter
    int value;
    const char* shown;  // at the field's column when Enter was taken
};

TEST(IntegerField, DigitRulesAndBackspace) {
    // The first-digit rule looks at the value, not at the count of keys: after 1 and a backspace
    // the value is 0 again, so the 5 is refused and the 2 is taken.
    const Case cases[] = {
        {"year starts with 1 or 2 only", &kPrintYear, "0345671989\r", 1989, "1989"},
        {"year starts with 2", &kPrintYear, "2011\r", 2011, "2011"},
        {"year stops at four digits", &kPrintYear, "199012\r", 1990, "1990"},
        {"year backspace drops a digit", &kPrintYear, "199\b8\r", 198, " 198"},
        {"year backspace to 0 asks for 1 or 2 again", &kPrintYear, "1\b52\r", 2, "   2"},
        {"point and letters ignored", &kPrintYear, "2.A0" + kLeft + "1\r", 201, " 201"},
        {"length stops at two digits", &kLoanLength, "305\r", 30, "    30"},
        {"length takes 0 first", &kLoanLength, "015\r", 15, "    15"},
        {"backspace on 0 stays 0", &kLoanLength, "\b7\r", 7, "     7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualConsole vc;
        vc.console.setColour(15);
        queueKeys(vc.device, c.keys);
        IntegerField field(*c.use);
        EXPECT_EQ(field.run(vc.console, {}), EditOutcome::Accepted);
        EXPECT_EQ(field.value(), c.value);
        const Screen& shown = vc.device.screensAtKeys().back();
        const int width = static_cast<int>(std::string(c.shown).size());
        EXPECT_EQ(shown.text(c.use->row, c.use->column, width), c.shown);
        EXPECT_EQ(shown.colour(c.use->row, c.use->column + width - 1), 15);
    }
}

TEST(IntegerField, EnterOutsideTheOfferedYearsIsIgnored) {
    VirtualConsole vc;
    // Leftovers of a longer text in the 13 blanked columns must go.
    vc.console.moveTo(20, 66);
    vc.console.print("XXXXXXXXXXXXXX");
    // 2013 lies outside the offered years, so its Enter is ignored; backspace leaves 201 and the 2
    // makes 2012.
    queueKeys(vc.device, "2013\r\b2\r");
    IntegerField field(kPrintYear);
    auto offered = [](std::int16_t year) { return year >= 2010 && year <= 2012; };
    EXPECT_EQ(field.run(vc.console, offered), EditOutcome::Accepted);
    EXPECT_EQ(field.value(), 2012);
    // The X in column 79 lies just past the 13 blanked columns, 66 to 78, and must survive.
    EXPECT_EQ(vc.text(20, 66, 14), "2012         X");
}

TEST(IntegerField, EscAbortsAndTheLookIsDrawnOnAcceptance) {
    VirtualConsole vc;
    queueKeys(vc.device, "3" + kEsc + "25\r");
    IntegerField field(kLoanLength);
    EXPECT_EQ(field.run(vc.console, [](std::int16_t v) { return v > 0; }), EditOutcome::Aborted);

    auto look = [](Console& console, std::int16_t value) {
        console.setColour(7);
        console.moveTo(7, 31);
        console.print(PictureFormat::format("######", value));
    };
    vc.console.setColour(15);
    // The 3 from the aborted run must be gone: if it stayed, the 2 would make 32 and the 5 would
    // be refused.
    EXPECT_EQ(field.run(vc.console, [](std::int16_t v) { return v > 0; }, look), EditOutcome::Accepted);
    EXPECT_EQ(field.value(), 25);
    EXPECT_EQ(vc.text(7, 31, 6), "    25");
    EXPECT_EQ(vc.colour(7, 36), 7);
}

}  // namespace
}  // namespace pennywardston
