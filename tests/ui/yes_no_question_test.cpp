/*
 * Queues scripted keys on a virtual console, asks a yes/no question and checks both the answer and
 * how many keys it used up. Two forms settle on the first key, while the repeating form passes
 * over keys until Y, N or Esc and reports Esc apart from No. Each case gets a fresh console, so
 * leftover keys cannot reach the next one.
 */
#include "ui/yes_no_question.h"

#include <gtest/gtest.h>

#include <string>

#include "support/key_script.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;

TEST(YesNoQuestion, FirstKeyAnswers) {
    // The two-character key with Y as its second half must answer No: that Y is not a typed Y.
    const struct {
        YesNoForm form;
        std::string key;
        Answer answer;
    } cases[] = {
        {YesNoForm::Waited, "Y", Answer::Yes},
        {YesNoForm::Waited, "y", Answer::Yes},
        {YesNoForm::Waited, "N", Answer::No},
        {YesNoForm::Waited, kEsc, Answer::No},
        {YesNoForm::Waited, kEnter, Answer::No},
        {YesNoForm::Waited, kUp, Answer::No},
        {YesNoForm::Polled, "Y", Answer::Yes},
        {YesNoForm::Polled, "y", Answer::Yes},
        {YesNoForm::Polled, "n", Answer::No},
        {YesNoForm::Polled, kEsc, Answer::No},
        {YesNoForm::Polled, testing::twoCharacterKey('Y'), Answer::No},
    };
    for (const auto& c : cases) {
        VirtualConsole vc;
        queueKeys(vc.device, c.key + "Q");
        EXPECT_EQ(askYesNo(vc.console, c.form), c.answer) << static_cast<int>(c.form) << " key " << c.key;
        // Exactly one key was the answer; the next one is left for whatever follows.
        EXPECT_EQ(vc.device.keysLeft(), 1u);
    }
}

TEST(YesNoQuestion, AnExtendedKeyAnswerLeavesNothingForTheNextField) {
    VirtualConsole vc;
    // Were only the first half of Left taken, the next wait would return its "K" instead of the 7.
    queueKeys(vc.device, kLeft + "7");
    EXPECT_EQ(askYesNo(vc.console, YesNoForm::Waited), Answer::No);
    EXPECT_EQ(vc.console.waitKey(), '7');

    // A lone character 0 is a whole key: the key after it is not swallowed.
    VirtualConsole lone;
    // The explicit length keeps the 0, since a "\0" literal would convert to an empty string.
    queueKeys(lone.device, std::string(1, '\0'));
    queueKeys(lone.device, "8");
    EXPECT_EQ(askYesNo(lone.console, YesNoForm::Waited), Answer::No);
    EXPECT_EQ(lone.console.waitKey(), '8');
}

TEST(YesNoQuestion, RepeatedFormWaitsForYNOrEsc) {
    const struct {
        std::string keys;
        Answer answer;
        // Counts the deciding key too: "ABC\r1y" passes over five keys, Enter among them, and
        // takes y as the sixth.
        std::size_t keysTaken;
    } cases[] = {
        {"ABC\r1y", Answer::Yes, 6},
        {"xn", Answer::No, 2},
        {"N", Answer::No, 1},
        {" " + kEsc, Answer::Escape, 2},
    };
    for (const auto& c : cases) {
        VirtualConsole vc;
        // The spare Y turns a missed N or Esc into a wrong Yes and a count one too high.
        queueKeys(vc.device, c.keys + "Y");
        EXPECT_EQ(askYesNo(vc.console, YesNoForm::UntilYesNoOrEscape), c.answer) << c.keys;
        EXPECT_EQ(vc.device.keysTaken(), c.keysTaken) << c.keys;
    }
}

}  // namespace
}  // namespace pennywardston
