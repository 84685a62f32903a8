// "pennywardston --year YEAR [NAME] [FOLDER]": what was paid on each loan in one calendar year, as
// CSV on standard output, the figure to hold against a lender's yearly statement of interest.
//
// "loan,payments,principal,interest,escrow,total", then one row per loan: the loan's name as the
// loan list shows it (trailing blanks dropped), the number of its payments dated in YEAR, and
// the principal, interest, escrow and payment of those payments exactly as --export shows each
// one, summed in whole cents (reports/year_sums.h). A year without payments gives a row of zeros.
// Every loan of the folder in listing order, or the loan NAME alone (found as tasks/named_loan.h
// finds it). Lines end in CR LF, as the export's do.
//
// With NAME and --list: the year's payments instead, as the rows of --export (its header, each
// payment's number in the loan, no opening row).
//
// NAME given where FOLDER could stand (request.nameMayBeFolder): a name no loan of the folder
// has, that opens as a folder from where the program was started, reports every loan of that
// folder. A loan of the name comes first.
//
// A loan that cannot be read (damaged, or a change waiting to be rolled back) is one line on
// standard error and status 1: alone, no CSV; among every loan of a folder, the others' rows
// still come. --list with a folder in place of NAME is refused with status 2. Reads without a
// lock and writes nothing.
#pragma once

#include "os/folder.h"
#include "tasks/task_request.h"
#include "tasks/task_result.h"

namespace pennywardston {

TaskResult yearTotals(const Folder& folder, const TaskRequest& request);

}  // namespace pennywardston
