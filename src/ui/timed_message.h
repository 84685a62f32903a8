// A message that stands for a few seconds by the clock, in blinking bright white, for an
// operation that stops or works without asking (a full loan file, a schedule that would never
// end, a payment being deleted). Keys pressed meanwhile stay waiting; the colour is grey after.
#pragma once

#include <string_view>

#include "console/console.h"

namespace pennywardston {

void showTimedMessage(Console& console, ScreenPosition at, std::string_view text, float seconds);

}  // namespace pennywardston
