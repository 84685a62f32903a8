// "pennywardston --import NAME FILE": the payments of a CSV file (a lender's history, or the
// program's own --export) appended to the loan NAME (tasks/named_loan.h), each posted as MAKE A
// PAYMENT posts a payment typed on the screen, with the escrow and rate changes the file holds
// (tasks/payment_import.h). FILE is read by the caller (a file or standard input) and given here
// as its bytes, with the name messages call it by.
//
// The file is read as a servicer's download comes (statements/lender_statement.h): rows that are not
// payments are left out and listed, rows --skip names are left out, and rows the loan already
// holds are left out (tasks/payment_import.h), so that a whole history can be imported again.
// Every new row is checked before anything is written; the first that breaks a rule refuses the
// whole import with one line on standard error ("lender.csv: line 14: payment 850.00 is below
// the minimum payment 1050.00 (lower it first with CHANGE MINIMUM PAYMENT)") and status 1. The
// lender's principal, interest and balance of each imported row are held against the posting's
// and each difference listed on standard error (statements/statement_figures.h).
//
// The import writes as the program does: it takes the folder lock (refused while the program
// works in the folder), opens the loan as the loan list opens it (a change cut short is rolled
// back, a journal that does not match is refused), refuses a damaged file as --check names it,
// and writes every record it changes as one change through the journal (LoanFile::writeTogether),
// so that a kill or a failure at any step leaves the loan as it was or with every row. Standard
// output then gets one line: how many payments, their first and last dates, the balance after
// the last as the loan summary shows it, how many rows were new, already recorded, not payments
// (and skipped), and how many of the lender's figures differ. The result says that the folder was
// changed, so that a report that cannot be written is not taken for an import not made.
//
// A dry run checks and works out everything and writes nothing, not even a rollback: it reads
// the loan as --export does (no lock; a journal beside the loan is refused as --check names it)
// and writes on standard output the imported payments as --export would show them after the
// import, its header and those rows; standard error gets what the import's would.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "os/folder.h"
#include "statements/statement_columns.h"
#include "tasks/task_result.h"

namespace pennywardston {

struct ImportOptions {
    bool dryRun = false;
    ColumnNames columns = {};          // --columns, statements/statement_columns.h
    std::vector<SkipRule> skips = {};  // --skip
    std::string_view typedFile = {};   // FILE as typed ("-"), for the command a refusal gives again
    std::span<const std::string> optionsAgain = {};  // the other options as given, for the same
};

TaskResult importPayments(const Folder& folder, std::string_view name, std::string_view fileName, std::string_view csv,
                          const ImportOptions& options);

}  // namespace pennywardston
