// Start-up: clears the screen, arms the error recovery, builds the loan directory from the
// listing of the working directory, rolls back any change to a listed loan that was cut short,
// and plays the title. Runs once, before the main loop.
#pragma once

#include "shell/program_context.h"

namespace pennywardston {

void startUp(ProgramContext& context);

}  // namespace pennywardston
