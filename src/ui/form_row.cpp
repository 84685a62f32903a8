/*
 * Draws one labelled form row in its two states: bright white with a help text while its field is
 * active, grey once a value is accepted. begin comes before the field runs and accepted after it,
 * with showHelp free to replace the help text in between. All three share the length of the help
 * text on screen, so blanking covers just what was printed last.
 */
#include "ui/form_row.h"

#include <utility>

#include "base/colours.h"

namespace pennywardston {

namespace {
constexpr int kLabelColumn = 2;
}  // namespace

FormRow::FormRow(Console& console, FormRowLayout layout) : console_(console), layout_(std::move(layout)) {}

void FormRow::begin() {
    console_.setColour(colour::kGrey);
    console_.moveTo(layout_.row, layout_.helpColumn);
    console_.print(layout_.helpText);
    shownHelpLength_ = static_cast<int>(layout_.helpText.size());
    console_.setColour(colour::kBrightWhite);
    console_.moveTo(layout_.row, kLabelColumn);
    console_.print(layout_.label);
}

void FormRow::accepted(const std::function<void(Console&)>& drawAcceptedLook) {
    console_.moveTo(layout_.row, layout_.helpColumn);
    console_.printBlanks(shownHelpLength_);
    console_.moveTo(layout_.row, layout_.typingColumn);
    console_.printBlanks(layout_.typingWidth);
    console_.setColour(colour::kGrey);
    if (drawAcceptedLook) drawAcceptedLook(console_);
    // Set again because the caller's drawing may have left another colour in force.
    console_.setColour(colour::kGrey);
    console_.moveTo(layout_.row, kLabelColumn);
    console_.print(layout_.label);
}

void FormRow::showHelp(const std::string& text, int colour) {
    const int previous = console_.colour();
    // A shorter text must not leave the end of a longer one standing.
    console_.moveTo(layout_.row, layout_.helpColumn);
    console_.printBlanks(shownHelpLength_);
    console_.setColour(colour);
    console_.moveTo(layout_.row, layout_.helpColumn);
    console_.print(text);
    shownHelpLength_ = static_cast<int>(text.size());
    console_.setColour(previous);
}

}  // namespace pennywardston
