/*
 * Posts the payments of a lender's file to a loan, or for a dry run shows the rows that posting
 * would add. The loan is found and the statement parsed first; both ways then read the loan's
 * records, plan the import and hold the lender's figures against the plan. Only the real import
 * writes, and it takes the folder lock before it reads, so its plan rests on records read under
 * that lock. Refused cells and failures travel up as exceptions and are worded in importPayments.
 */
#include "tasks/loan_import.h"

#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/plain_figure.h"
#include "base/standard_error.h"
#include "base/written_date.h"
#include "loan/loan_check.h"
#include "loan/loan_file.h"
#include "ui/summary_masks.h"
#include "os/folder_lock.h"
#include "reports/report_csv.h"
#include "statements/lender_statement.h"
#include "tasks/loan_lookup.h"
#include "tasks/named_loan.h"
#include "tasks/payment_import.h"
#include "statements/statement_figures.h"

namespace pennywardston {

namespace {

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// `k` counts in the plan's records, where the new payments already stand, so the date can be told
// before anything is written.
std::string paymentDate(const ImportPlan& plan, int k) {
    return isoDate(recordDate(plan.records.at(static_cast<std::size_t>(k))));
}

// What the import found in the file beside the payments it posted: the lender's figures that
// differ from the posting's, one standard error line each.
struct LenderCheck {
    std::string lines;
    // The summary line gives this count alone; the differences themselves go to standard error.
    std::size_t differences = 0;
};

// The lender's principal, interest and balance of each imported row, held against the posting's
// as the reconciliation holds them.
LenderCheck checkLenderFigures(std::string_view fileName, const std::vector<StatementRow>& rows, const ImportPlan& plan) {
    LenderCheck check;
    for (std::size_t i = 0; i < plan.postedRows.size(); ++i) {
        // postedRows bridges the rows that were left out: if rows 0, 2 and 3 are posted from
        // payment 7 on, i = 1 holds row 2 against payment 8.
        const StatementRow& row = rows[plan.postedRows[i]];
        // A cell that is not an amount throws StatementRefused here. Every given cell of a posted
        // row is read before two of them are set aside, so a bad escrow cell refuses the file too.
        RowFigures figures = figuresOf(row);
        for (std::size_t f = 0; f < kComparedFigures.size(); ++f) {
            const StatementField field = kComparedFigures[f].field;
            // The payment and the escrow are the ones posted.
            if (field == StatementField::Payment || field == StatementField::Escrow) figures[f].reset();
        }
        const ShownRow ours = shownPayment(plan.records, plan.firstPayment + static_cast<int>(i));
        for (const FigureDifference& difference : figureDifferences(figures, ours)) {
            ++check.differences;
            check.lines += standardErrorLine(std::string(fileName) + ": line " + std::to_string(row.line) + ": " +
                                             isoDate(row.date) + " " + difference.text);
        }
    }
    return check;
}

// "10 already recorded, 1 not a payment", and the rows skipped when there were any.
std::string leftOutCounts(const ImportPlan& plan, const Statement& statement) {
    std::string text = std::to_string(plan.alreadyRecorded) + " already recorded, " +
                       counted(statement.notPaymentCount, "not a payment", "not payments");
    if (statement.skippedCount > 0) text += ", " + std::to_string(statement.skippedCount) + " skipped";
    return text;
}

// "HOUSE.MLY: imported 12 payments (2019-04-15 to 2020-03-15) from lender.csv; balance
// 117800.12; 12 new rows, 0 already recorded, 0 not payments", without its line end.
std::string importedLine(const std::string& loanFileName, std::string_view fileName, const ImportPlan& plan,
                         const Statement& statement, const LenderCheck& check) {
    const std::string file = printableText(fileName);
    // Two cases without new payments are told apart: the file gave none at all, or those it gave
    // are recorded already.
    if (plan.count() == 0) {
        if (plan.alreadyRecorded == 0)
            return loanFileName + ": " + file + " holds no payments" +
                   (statement.leftOut() > 0 ? " (" + leftOutCounts(plan, statement) + ")" : "") + "; nothing imported";
        return loanFileName + ": nothing new in " + file + " (" + leftOutCounts(plan, statement) + "); nothing imported";
    }
    std::string dates = paymentDate(plan, plan.firstPayment);
    // A single payment shows one date, not a range from a day to itself.
    if (plan.count() > 1) dates += " to " + paymentDate(plan, plan.lastPayment);
    // Taken from the plan's own state record, so it is the balance as the import leaves it.
    const double balance = plan.records.at(static_cast<std::size_t>(plan.stateRecord())).balance;
    std::string line = loanFileName + ": imported " + counted(static_cast<std::size_t>(plan.count()), "payment (", "payments (") +
                       dates + ") from " + file + "; balance " + plainFigure(kSummaryBalanceMask, balance) + "; " +
                       counted(static_cast<std::size_t>(plan.count()), "new row, ", "new rows, ") +
                       leftOutCounts(plan, statement);
    if (check.differences > 0)
        line += "; " + counted(check.differences, "figure differs", "figures differ") + " from the lender's";
    return line;
}

// Makes the same plan and the same check of figures as importUnderLock, so it refuses what they
// refuse, but it takes no lock and writes nothing to the loan. The planned payments go out as CSV
// rows instead of a summary line.
TaskResult dryRun(const Folder& folder, const std::string& loanFileName, LoanKind kind, std::string_view fileName,
                  const Statement& statement) {
    // Read as a reader without the lock reads it.
    const LoanLookup loan = checkedLoan(folder, loanFileName);
    if (loan.refusal) return *loan.refusal;
    const ImportPlan plan = planImport(loan.check.records, kind, statement.rows, loanFileName);
    TaskResult result;
    try {
        const LenderCheck check = checkLenderFigures(fileName, statement.rows, plan);
        result.standardOutput = paymentsCsvHeader() + paymentsCsvRows(plan.records, plan.firstPayment, plan.lastPayment);
        result.standardError = notPaymentLines(fileName, statement) + check.lines;
    } catch (const FigureNotMoney& damage) {
        return refusedTask(loanFileName + ": " + damage.what());
    }
    return result;
}

// The order of steps matters: lock, open, read, plan, check, write. Opening may roll back a change
// cut short, so records read before it could be ones that are about to be undone.
TaskResult importUnderLock(const Folder& folder, const std::string& loanFileName, LoanKind kind, std::string_view fileName,
                           const Statement& statement) {
    // Declared outside the try so that the lock outlives it, and ahead of the loan file so that it
    // is destroyed after the file on every way out.
    std::optional<FolderLock> lock;
    try {
        lock.emplace(FolderLock::take(folder));
    } catch (const FolderBusy& busy) {
        return refusedTask(folderBusyMessage(busy));
    }
    // Opened as the loan list opens a loan: a change cut short is rolled back first.
    LoanFile file = LoanFile::open(folder, loanFileName);
    const LoanLookup loan = checkedLoan(folder, loanFileName);
    if (loan.refusal) return *loan.refusal;
    const ImportPlan plan = planImport(loan.check.records, kind, statement.rows, loanFileName);
    LenderCheck check;
    // Though its result is only reported, the check comes before the write: a damaged figure or a
    // refused cell must stop the import while no payment has been posted.
    try {
        check = checkLenderFigures(fileName, statement.rows, plan);
    } catch (const FigureNotMoney& damage) {
        return refusedTask(loanFileName + ": " + damage.what());
    }
    // All changes go to the file in one call. When there are none the write is left out, and the
    // summary line still says why.
    if (!plan.changes.empty()) file.writeTogether(plan.changes);
    file.close();
    TaskResult result;
    result.standardOutput = importedLine(loanFileName, fileName, plan, statement, check) + "\n";
    result.standardError = notPaymentLines(fileName, statement) + check.lines;
    result.changedFolder = !plan.changes.empty();
    return result;
}

}  // namespace

TaskResult importPayments(const Folder& folder, std::string_view name, std::string_view fileName, std::string_view csv,
                          const ImportOptions& options) {
    const NamedLoan named = findNamedLoan(folder, name, {"--import", options.typedFile, options.optionsAgain});
    if (!named.loan) return refusedName(named);
    const std::string loanFileName = named.loan->fileName();
    try {
        // Parsed before the lock is taken or the loan file opened, so a statement refused here
        // leaves both alone.
        const Statement statement = readStatement(csv, {kImportFields, options.columns, options.skips});
        if (options.dryRun) return dryRun(folder, loanFileName, named.loan->kind, fileName, statement);
        return importUnderLock(folder, loanFileName, named.loan->kind, fileName, statement);
    } catch (const StatementRefused& refusal) {
        // Also catches what figuresOf throws while the plan is being checked. Those refusals give
        // the line and the cell; the file's name is added here.
        return refusedTask(std::string(fileName) + ": " + refusal.what());
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, from which it derives, so that running out of memory
        // reaches the caller and is not worded as a refused task.
        throw;
    } catch (const std::exception& failure) {
        // A Failure of the loan file names it and why; so does a lock that cannot be taken.
        return refusedTask(failure.what());
    }
}

}  // namespace pennywardston
