/*
 * Checks a text field that filters and upper-cases keys, shows a placeholder after the text and
 * leaves the meaning of Enter to a callback. The callback gets the console and the text and
 * answers with a verdict: accept, ignore and keep the text, or clear and start over. A reader for
 * text given whole is held to the same rules by typing the same characters into a real field and
 * comparing.
 */
#include "ui/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/key_script.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;
using Verdict = TextField::EnterVerdict;

const TextFieldUse kLoanName{5, 36, 8, TextFieldUse::Characters::LettersAndDigits};
const TextFieldUse kDateText{11, 36, 8, TextFieldUse::Characters::DateCharacters};

// Used where a test is about typing, so that the first Enter ends the run.
auto acceptAll = [](Console&, const std::string&) { return Verdict::Accept; };

struct Case {
    const char* what;
    const TextFieldUse* use;
    std::string keys;  // ends with Enter
    const char* text;
    const char* shown;  // 9 columns from the start column when Enter was taken
};

TEST(TextField, CharacterSetsCaseAndLength) {
    // Codes 58 to 64 lie between the digits and the capitals in ASCII, so a single range test from
    // 0 to Z would let them in. Nine columns are compared for a field of eight, since the ninth
    // must stay blank when the text is full and the placeholder goes.
    const Case cases[] = {
        {"lower case upper-cased", &kLoanName, "house1\r", "HOUSE1", "HOUSE1_  "},
        {"codes 58 to 64 refused", &kLoanName, "A:;<=>?@B\r", "AB", "AB_      "},
        {"punctuation and slash refused", &kLoanName, "C./-,D\r", "CD", "CD_      "},
        {"ninth character refused, no placeholder when full", &kLoanName, "ABCDEFGHI\r", "ABCDEFGH", "ABCDEFGH "},
        {"left arrow types nothing", &kLoanName, "A" + kLeft + "B\r", "AB", "AB_      "},
        {"backspace removes the last character", &kLoanName, "CARX\b\r", "CAR", "CAR_     "},
        {"backspace from full shows the placeholder again", &kLoanName, "ABCDEFGH\b\r", "ABCDEFG", "ABCDEFG_ "},
        {"backspace on empty does nothing", &kLoanName, "\b\bZ\r", "Z", "Z_       "},
        {"date takes digits and slashes only", &kDateText, "1/15/89A:\r", "1/15/89", "1/15/89_ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualConsole vc;
        vc.console.setColour(15);
        queueKeys(vc.device, c.keys);
        TextField field(*c.use);
        EXPECT_EQ(field.run(vc.console, acceptAll), EditOutcome::Accepted);
        EXPECT_EQ(field.text(), c.text);
        const Screen& shown = vc.device.screensAtKeys().back();
        EXPECT_EQ(shown.text(c.use->row, c.use->startColumn, 9), c.shown);
        EXPECT_EQ(shown.colour(c.use->row, c.use->startColumn), 15);
    }
}

// A text given whole is read as if its characters were typed: what the field would then hold, or
// the first character it would ignore.
TEST(TextField, ATypedTextIsWhatTheFieldHoldsOrTheFirstCharacterItWouldIgnore) {
    // Length is tested before the character set: the ninth character of ABCDEFGH! gives TooLong
    // although the field would not take it anyway, while the a in 1/15/89a is the eighth and gives
    // NotInSet.
    const struct {
        const char* typed;
        const TextFieldUse* use;
        TypedTextFault fault;
    } cases[] = {
        {"house1", &kLoanName, TypedTextFault::None},      {"ABCDEFGH", &kLoanName, TypedTextFault::None},
        {"", &kLoanName, TypedTextFault::None},            {"A:B", &kLoanName, TypedTextFault::NotInSet},
        {"CAR.", &kLoanName, TypedTextFault::NotInSet},    {"ABCDEFGHI", &kLoanName, TypedTextFault::TooLong},
        {"ABCDEFGH!", &kLoanName, TypedTextFault::TooLong}, {"1/15/89", &kDateText, TypedTextFault::None},
        {"1/15/89a", &kDateText, TypedTextFault::NotInSet}, {"01/15/1989", &kDateText, TypedTextFault::TooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const TypedText read = readTypedText(c.typed, *c.use);
        EXPECT_EQ(read.fault, c.fault);
        // A faulty text has no counterpart in the field, which would skip the bad character and go
        // on, so the comparison ends here.
        if (c.fault != TypedTextFault::None) continue;
        VirtualConsole vc;
        queueKeys(vc.device, std::string(c.typed) + kEnter);
        TextField field(*c.use);
        field.run(vc.console, acceptAll);
        EXPECT_EQ(read.text, field.text());
    }
}

TEST(TextField, TheOwnerDecidesWhatEnterDoes) {
    VirtualConsole vc;
    // The script presses Enter four times: on nothing, on M, on MXY and on MY. Each press calls
    // the callback once, which the list of seen texts confirms.
    queueKeys(vc.device, "\rM\rXY\rMY\r");
    TextField field(kLoanName);
    std::vector<std::string> seen;
    auto kind = [&](Console& console, const std::string& text) {
        seen.push_back(text);
        if (text.empty()) return Verdict::Ignore;
        if (text == "MXY") {
            // The callback blanks the old text on screen itself before it asks for the restart.
            console.moveTo(5, 36);
            console.printBlanks(8);
            return Verdict::ClearAndRestart;
        }
        if (text == "M") return Verdict::Ignore;
        return Verdict::Accept;
    };
    EXPECT_EQ(field.run(vc.console, kind), EditOutcome::Accepted);
    // "M" was ignored and kept, so X and Y joined it; the restart emptied the text.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "M", "MXY", "MY"}));
    EXPECT_EQ(field.text(), "MY");
    // Picture 7 was made as the last Y was read. M and the placeholder stand at the start again,
    // and columns 38 and 39, where the old Y and its placeholder stood, are blank.
    EXPECT_EQ(vc.device.screensAtKeys()[7].text(5, 36, 4), "M_  ");
}

TEST(TextField, EscAborts) {
    VirtualConsole vc;
    queueKeys(vc.device, "AB" + kEsc);
    TextField field(kLoanName);
    // The callback would accept AB, so the aborted outcome shows that Esc does not go through it.
    EXPECT_EQ(field.run(vc.console, acceptAll), EditOutcome::Aborted);
}

}  // namespace
}  // namespace pennywardston
