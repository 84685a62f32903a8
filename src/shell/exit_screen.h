// The exit screen of a normal run: thanks, the notice of the next version and where suggestions
// go. Ends the program at once with status 0; the screen is left as drawn.
#pragma once

#include "console/console.h"

namespace pennywardston {

[[noreturn]] void showExitScreen(Console& console);

}  // namespace pennywardston
