// The animated title played once at start-up: "THE PENNYWARDSTON" on row 12 in the colours 9
// (light blue) to 15 (bright white) repeating along the letters, the pattern moving one letter to
// the right every tenth of a second. It ends on the first key (which is discarded and never
// reaches the main menu) or after 4 seconds of clock time. Waits block between clock readings;
// they end across midnight too.
#pragma once

#include "console/console.h"

namespace pennywardston {

void playTitle(Console& console);

}  // namespace pennywardston
