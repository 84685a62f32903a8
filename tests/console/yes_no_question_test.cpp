/*
 * Checks which keys askYesNo takes as an answer in each of its forms, and that it takes no more
 * keys than it needs. Waited and Polled settle on the first key, where anything but Y or y means
 * No; the repeated form passes over other keys and reports Esc as an answer of its own.
 */
#include "console/yes_no_question.h"

#include <gtest/gtest.h>

#include <string>

#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using testing::VirtualConsole;

TEST(YesNoQuestion, FirstKeyAnswers) {
    const struct {
        YesNoForm form;
        // An extended key built from 'Y' must still give No: its code alone does not make it the
        // letter.
        std::string key;
        Answer answer;
    } cases[] = {
        {YesNoForm::Waited, "Y", Answer::Yes},
        {YesNoForm::Waited, "y", Answer::Yes},
        {YesNoForm::Waited, "N", Answer::No},
        {YesNoForm::Waited, "\x1b", Answer::No},
        {YesNoForm::Waited, "\r", Answer::No},
        {YesNoForm::Waited, VirtualDevice::up(), Answer::No},
        {YesNoForm::Polled, "Y", Answer::Yes},
        {YesNoForm::Polled, "y", Answer::Yes},
        {YesNoForm::Polled, "n", Answer::No},
        {YesNoForm::Polled, "\x1b", Answer::No},
        {YesNoForm::Polled, VirtualDevice::extended('Y'), Answer::No},
    };
    for (const auto& c : cases) {
        VirtualConsole vc;
        vc.device.key(c.key).type("Q");
        EXPECT_EQ(askYesNo(vc.console, c.form), c.answer) << static_cast<int>(c.form) << " key " << c.key;
        // Exactly one key was the answer; the next one is left for whatever follows.
        EXPECT_EQ(vc.device.keysLeft(), 1u);
    }
}

TEST(YesNoQuestion, AnExtendedKeyAnswerLeavesNothingForTheNextField) {
    VirtualConsole vc;
    // Were part of the arrow key left behind, waitKey() would return that instead of the 7.
    vc.device.key(VirtualDevice::left()).type("7");
    EXPECT_EQ(askYesNo(vc.console, YesNoForm::Waited), Answer::No);
    EXPECT_EQ(vc.console.waitKey(), '7');

    // A lone character 0 is a whole key: the key after it is not swallowed.
    VirtualConsole lone;
    // Built by count, since the literal "\0" would convert to an empty string.
    lone.device.key(std::string(1, '\0')).type("8");
    EXPECT_EQ(askYesNo(lone.console, YesNoForm::Waited), Answer::No);
    EXPECT_EQ(lone.console.waitKey(), '8');
}

TEST(YesNoQuestion, RepeatedFormWaitsForYNOrEsc) {
    const struct {
        std::string keys;
        Answer answer;
        // Counts the answering key too: "ABC\r1y" passes over five keys, Enter among them, and the
        // y makes six.
        std::size_t keysTaken;
    } cases[] = {
        {"ABC\r1y", Answer::Yes, 6},
        {"xn", Answer::No, 2},
        {"N", Answer::No, 1},
        {" \x1b", Answer::Escape, 2},
    };
    for (const auto& c : cases) {
        VirtualConsole vc;
        // The spare Y would turn a missed N or Esc into Yes.
        vc.device.type(c.keys).type("Y");
        EXPECT_EQ(askYesNo(vc.console, YesNoForm::UntilYesNoOrEscape), c.answer) << c.keys;
        EXPECT_EQ(vc.device.keysTaken(), c.keysTaken) << c.keys;
    }
}

}  // namespace
}  // namespace pennywardston
