#include "shell/start_up.h"

#include "shell/error_recovery.h"
#include "shell/list_dir_reader.h"
#include "shell/title.h"

namespace pennywardston {

void startUp(ProgramContext& context) {
    Console& console = context.console;
    console.clearScreen();
    armErrorRecovery(context);
    console.setColour(15);
    // The month table is built with the context.
    context.directory = buildLoanDirectory(console);
    playTitle(console);
}

}  // namespace pennywardston
