#include "shell/start_up.h"

#include "base/colours.h"
#include "loan/loan_journal.h"
#include "shell/error_recovery.h"
#include "shell/list_dir_reader.h"
#include "shell/title.h"

namespace pennywardston {

void startUp(ProgramContext& context) {
    Console& console = context.console;
    console.clearScreen();
    armErrorRecovery(context);
    console.setColour(colour::kBrightWhite);
    // The month table is built with the context.
    context.directory = buildLoanDirectory(console);
    // A change cut short by a kill or a failure in the last run is undone before any loan is read;
    // a journal whose loan is no longer in the folder can never be written back, and goes.
    const Folder& folder = console.workingFolder();
    for (const LoanEntry& entry : context.directory.entries()) rollBackJournal(folder, entry.fileName());
    removeOrphanJournals(folder);
    playTitle(console);
}

}  // namespace pennywardston
