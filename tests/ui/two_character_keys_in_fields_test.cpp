// Every entry field takes a two-character key whole and ignores it: between the keys of a value,
// each of them leaves the field on screen exactly as it was, and the value comes out as if it
// had never been typed. Scan codes that are letters (Left "K"), digits (Alt-B "0", Alt-N "1",
// Alt-M "2"), the point (Alt-C) or the slash (Alt-V) would otherwise be typed into the field.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/key_script.h"
#include "support/virtual_console.h"
#include "ui/amount_field.h"
#include "ui/date_field.h"
#include "ui/day_field.h"
#include "ui/integer_field.h"
#include "ui/month_field.h"
#include "ui/text_field.h"

namespace pennywardston {
namespace {

using testing::VirtualConsole;
using Width = AmountFieldUse::Width;
using Point = AmountFieldUse::Point;
using Rule = IntegerFieldUse::DigitRule;

const std::string kMonthNames[13] = {"",     "JANUARY", "FEBRUARY",  "MARCH",   "APRIL",    "MAY",     "JUNE",
                                     "JULY", "AUGUST",  "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

std::string outcomeText(EditOutcome outcome) { return outcome == EditOutcome::Accepted ? "accepted " : "aborted "; }

// Runs one field on `console` and tells what it gave: the outcome and the value or text.
using FieldRun = std::function<std::string(Console&)>;

FieldRun textField(TextFieldUse use) {
    return [use](Console& console) {
        TextField field(use);
        EditOutcome outcome = field.run(console, [](Console&, const std::string&) { return TextField::EnterVerdict::Accept; });
        return outcomeText(outcome) + field.text();
    };
}

FieldRun amountField(AmountFieldUse use) {
    return [use](Console& console) {
        AmountField field(use);
        EditOutcome outcome = field.run(console, {}, {});
        char value[40];
        std::snprintf(value, sizeof value, "%.17g", field.value());
        return outcomeText(outcome) + value;
    };
}

FieldRun integerField(IntegerFieldUse use) {
    return [use](Console& console) {
        IntegerField field(use);
        EditOutcome outcome = field.run(console, {});
        return outcomeText(outcome) + std::to_string(field.value());
    };
}

struct FieldCase {
    const char* field;
    FieldRun run;
    std::string keys;  // one key per character; the two-character key goes before each of them
    std::string gives;
};

// Types `key` before each key of the field's value and checks that nothing of it got in.
void typeAround(const FieldCase& field, const std::string& name, const std::string& key) {
    SCOPED_TRACE(std::string(field.field) + ", " + name);
    VirtualConsole vc;
    vc.console.setColour(15);
    std::string script;
    for (char typed : field.keys) script += key + typed;
    testing::queueKeys(vc.device, script);
    std::string gives;
    try {
        gives = field.run(vc.console);
    } catch (const ScriptExhausted&) {
        gives = "still waiting";
    }
    EXPECT_EQ(gives, field.gives);
    // The two-character keys are taken at the even positions; the screen when the next key is
    // taken is the one each of them found.
    const auto& screens = vc.device.screensAtKeys();
    for (std::size_t k = 0; k + 1 < screens.size(); k += 2)
        ASSERT_TRUE(screens[k + 1] == screens[k]) << "after key " << k << ":\n" << screens[k + 1].dump();
}

TEST(TwoCharacterKeysInFields, EveryOneIsTakenWholeAndLeavesTheFieldAsItWas) {
    const std::vector<FieldCase> fields = {
        {"loan name", textField({5, 36, 8, TextFieldUse::Characters::LettersAndDigits}), "BOAT\r", "accepted BOAT"},
        {"monthly or daily", textField({6, 36, 8, TextFieldUse::Characters::LettersAndDigits}), "DAILY\r",
         "accepted DAILY"},
        {"origination date",
         [](Console& console) {
             CalendarDate date;
             EditOutcome outcome = runDateField(console, 11, 36, date);
             return outcomeText(outcome) + std::to_string(date.month) + "/" + std::to_string(date.day) + "/" +
                    std::to_string(date.year);
         },
         "1/5/89\r", "accepted 1/5/1989"},
        {"payment month",
         [](Console& console) {
             int month = 0;
             EditOutcome outcome = runMonthField(console, kMonthNames, 20, 41, 71, 3, month);
             return outcomeText(outcome) + std::to_string(month);
         },
         "JAN\r", "accepted 1"},
        {"opening balance", amountField({Width::Double, 7, 35, "$$###,###", "$$###,###.##", 2, 100000, Point::Always, 0}),
         "12.5\r", "accepted 12.5"},
        {"new loan rate", amountField({Width::Single, 8, 36, "######", "######.###", 3, 10, Point::OnlyFromOne, 0}),
         "7.25\r", "accepted 7.25"},
        {"extra payment", amountField({Width::Single, 19, 66, "$$##,###", "$$##,###.##", 2, 10000, Point::Always, 0}),
         "900\r", "accepted 900"},
        {"year to print", integerField({20, 66, "####", 13, Rule::Year}), "1989\r", "accepted 1989"},
        {"loan length", integerField({7, 31, "######", 3, Rule::BelowTen}), "30\r", "accepted 30"},
        {"payment day",
         [](Console& console) {
             int day = 0;
             EditOutcome outcome = runDayField(console, 21, 41, 71, 31, 15, day);
             return outcomeText(outcome) + std::to_string(day);
         },
         "2\r", "accepted 2"},
    };
    for (const FieldCase& field : fields)
        for (const auto& [name, key] : testing::twoCharacterKeys()) typeAround(field, name, key);
}

}  // namespace
}  // namespace pennywardston
