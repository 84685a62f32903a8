/*
 * Drives the console through one message and holds the caller until the wait is over; the text
 * itself is not erased here.
 */
#include "ui/timed_message.h"

#include "base/colours.h"

namespace pennywardston {

void showTimedMessage(Console& console, ScreenPosition at, std::string_view text, float seconds) {
    console.setColour(colour::kBlinkingBrightWhite);
    console.moveTo(at);
    console.print(text);
    console.waitSeconds(seconds);
    console.setColour(colour::kGrey);
}

}  // namespace pennywardston
