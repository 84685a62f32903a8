/*
 * Feeds scripted keys to a TextField on a virtual console and checks the outcome, the text it
 * holds and what the screen showed. The keys are queued on the device first; run() then takes them
 * until Esc, or an Enter that the owner's callback accepts, ends the edit. The callback gets the
 * text at an Enter, and its verdict decides whether the field finishes, goes on or starts again
 * empty. The device keeps the screen as it was at each key, so a test can look back into the
 * middle of an edit.
 */
#include "console/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/field_keys.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using testing::typeKeys;
using testing::VirtualConsole;
using Verdict = TextField::EnterVerdict;

const TextFieldUse kLoanName{5, 36, 8, TextFieldUse::Characters::LettersAndDigits};
const TextFieldUse kDateText{11, 36, 8, TextFieldUse::Characters::DateCharacters};

auto acceptAll = [](Console&, const std::string&) { return Verdict::Accept; };

struct Case {
    const char* what;
    const TextFieldUse* use;
    const char* keys;  // ends with Enter
    const char* text;
    // One column wider than the limit of 8, so a placeholder drawn past a full field would be
    // caught: after ABCDEFGH the ninth column must be blank.
    const char* shown;  // 9 columns from the start column when Enter was taken
};

TEST(TextField, CharacterSetsCaseAndLength) {
    const Case cases[] = {
        {"lower case upper-cased", &kLoanName, "house1|", "HOUSE1", "HOUSE1_  "},
        {"codes 58 to 64 refused", &kLoanName, "A:;<=>?@B|", "AB", "AB_      "},
        {"punctuation and slash refused", &kLoanName, "C./-,D|", "CD", "CD_      "},
        {"ninth character refused, no placeholder when full", &kLoanName, "ABCDEFGHI|", "ABCDEFGH", "ABCDEFGH "},
        {"left arrow types nothing", &kLoanName, "A~B|", "AB", "AB_      "},
        {"backspace removes the last character", &kLoanName, "CARX\b|", "CAR", "CAR_     "},
        {"backspace from full shows the placeholder again", &kLoanName, "ABCDEFGH\b|", "ABCDEFG", "ABCDEFG_ "},
        {"backspace on empty does nothing", &kLoanName, "\b\bZ|", "Z", "Z_       "},
        {"date takes digits and slashes only", &kDateText, "1/15/89A:|", "1/15/89", "1/15/89_ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualConsole vc;
        // Set before run(), so that the colour check below shows the field drawing in the
        // console's current colour.
        vc.console.setColour(15);
        typeKeys(vc.device, c.keys);
        TextField field(*c.use);
        EXPECT_EQ(field.run(vc.console, acceptAll), EditOutcome::Accepted);
        EXPECT_EQ(field.text(), c.text);
        const Screen& shown = vc.device.screensAtKeys().back();
        EXPECT_EQ(shown.text(c.use->row, c.use->startColumn, 9), c.shown);
        EXPECT_EQ(shown.colour(c.use->row, c.use->startColumn), 15);
    }
}

TEST(TextField, TheOwnerDecidesWhatEnterDoes) {
    VirtualConsole vc;
    typeKeys(vc.device, "|M|XY|MY|");
    TextField field(kLoanName);
    std::vector<std::string> seen;
    auto kind = [&](Console& console, const std::string& text) {
        seen.push_back(text);
        if (text.empty()) return Verdict::Ignore;
        // The owner blanks the field's 8 columns itself before it asks for the restart.
        if (text == "MXY") {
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
    // Screens count from 0 in the order of the keys: 7 is the one at the Y of the final MY, when
    // only the new M had been typed and nothing of MXY was left.
    EXPECT_EQ(vc.device.screensAtKeys()[7].text(5, 36, 4), "M_  ");
}

TEST(TextField, EscAborts) {
    VirtualConsole vc;
    typeKeys(vc.device, "AB^");
    TextField field(kLoanName);
    // The callback would accept any text, so Aborted can only come from the Esc.
    EXPECT_EQ(field.run(vc.console, acceptAll), EditOutcome::Aborted);
}

}  // namespace
}  // namespace pennywardston
