// What the command line asks of a task that never takes the terminal: which task, on which loan
// and file, with which options. The shell's command line fills it in (shell/command_line.h);
// tasks/task_dispatch.h runs it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/calendar.h"
#include "loan/payment_frequency.h"
#include "statements/statement_columns.h"

namespace pennywardston {

enum class TaskKind {
    ExportPayments,  // --export
    ExportSchedule,  // --schedule
    CheckFolder,     // --check
    HtmlPage,        // --html
    ImportPayments,  // --import
    Reconcile,       // --reconcile
    YearTotals,      // --year
    Payoff,          // --payoff
    NewLoan,         // --new
};

// The fields of a loan --new makes, each exactly as typed on the command line: the task reads
// them as the new loan form reads what is typed into it.
struct NewLoanFields {
    std::string balance;   // --balance
    std::string rate;      // --rate
    std::string escrow;    // --escrow
    std::string payment;   // --payment
    std::string date;      // --date, MM/DD/YY
    bool daily = false;    // --daily: a DLY loan
};

struct TaskRequest {
    TaskKind kind = TaskKind::CheckFolder;
    std::string loanName;                      // the task's NAME, as typed (any case)
    // --year given one word after YEAR and no FOLDER: the word may name a folder in place of a loan.
    bool nameMayBeFolder = false;
    std::string file;                          // --import and --reconcile: FILE, "-" for standard input
    bool dryRun = false;                       // --import
    std::optional<std::string> columns;        // --import and --reconcile: --columns as given
    ColumnNames columnNames;                   // the same read (none named without --columns)
    std::vector<SkipRule> skips;               // --import and --reconcile: each --skip
    std::optional<CalendarDate> from;          // --reconcile: --from
    std::optional<CalendarDate> to;            // --reconcile: --to
    std::optional<float> payment;              // --schedule and --html: --payment as PAY EXTRA takes it
    PaymentFrequency every = PaymentFrequency::Monthly;  // --schedule and --html: --every
    int year = 0;                              // --year: the calendar year
    bool listPayments = false;                 // --year with NAME: --list
    std::optional<CalendarDate> payoffDate;    // --payoff: DATE
    std::optional<CalendarDate> through;       // --payoff: --through
    NewLoanFields newLoan;                     // --new (its NAME in loanName)
    // Every option given besides the task's own, each followed by its value, as read ("--every",
    // "14-days", "--dry-run"): a folder given in place of NAME is refused with the command again,
    // which must ask the same of the loan ("--import ~/loans FILE --dry-run" never comes back
    // without --dry-run).
    std::vector<std::string> optionsAgain;
};

}  // namespace pennywardston
