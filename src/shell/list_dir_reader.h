// Reading the directory listing LIST.DIR into the LoanDirectory at start-up: "DIR > LIST.DIR"
// run through the console's command interpreter, the file read (loan/loan_listing.h reads its
// items) and removed.
#pragma once

#include "console/console.h"
#include "loan/loan_directory.h"

namespace pennywardston {

// Runs "DIR > LIST.DIR" in the working directory, reads LIST.DIR and removes it with
// "DEL LIST.DIR", also when reading it failed. Whatever stood under that name before is removed
// by the listing command; the reading takes only a plain file, never follows a link and never
// waits. A Failure names LIST.DIR and why ("LIST.DIR: Permission denied").
LoanDirectory buildLoanDirectory(Console& console);

}  // namespace pennywardston
