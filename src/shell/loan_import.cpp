/*
 * Appends a statement's payments to a loan, or shows as CSV what would be appended. Both ways read
 * the statement first, then check the loan file and let planImport work out the new records. A dry
 * run prints the planned payments; a real import checks, plans and writes while holding the
 * folder's lock, so that the plan still fits the file when it is written.
 */
#include "shell/loan_import.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "base/plain_figure.h"
#include "base/standard_error.h"
#include "base/written_date.h"
#include "loan/loan_check.h"
#include "loan/loan_file.h"
#include "loan/summary_masks.h"
#include "os/folder_lock.h"
#include "reports/report_csv.h"
#include "shell/lender_statement.h"
#include "shell/loan_lookup.h"
#include "shell/named_loan.h"
#include "shell/payment_import.h"

namespace pennywardston {

namespace {

TaskResult answered(std::string output) {
    TaskResult result;
    result.standardOutput = std::move(output);
    return result;
}

// Here k is an index into plan.records, and at() throws if it lies outside.
std::string paymentDate(const ImportPlan& plan, int k) {
    return isoDate(recordDate(plan.records.at(static_cast<std::size_t>(k))));
}

// "HOUSE.MLY: imported 12 payments (2019-04-15 to 2020-03-15) from lender.csv; balance 117800.12"
std::string importedLine(const std::string& loanFileName, std::string_view fileName, const ImportPlan& plan) {
    // Handled first, because the lines below look up the records of the first and last imported
    // payment.
    if (plan.count() == 0) return loanFileName + ": " + std::string(fileName) + " holds no payments; nothing imported\n";
    std::string dates = paymentDate(plan, plan.firstPayment);
    // A single payment shows one date; 12 payments show the first and the last, joined by "to".
    if (plan.count() > 1) dates += " to " + paymentDate(plan, plan.lastPayment);
    const double balance = plan.records.at(static_cast<std::size_t>(plan.stateRecord())).balance;
    return loanFileName + ": imported " + std::to_string(plan.count()) + (plan.count() == 1 ? " payment (" : " payments (") +
           dates + ") from " + printableText(fileName) + "; balance " + plainFigure(kSummaryBalanceMask, balance) + "\n";
}

TaskResult dryRun(const Folder& folder, const std::string& loanFileName, bool daily, const std::vector<StatementRow>& rows) {
    // Read as a reader without the lock reads it.
    const LoanLookup loan = checkedLoan(folder, loanFileName);
    if (loan.refusal) return *loan.refusal;
    const ImportPlan plan = planImport(loan.check.records, daily, rows, loanFileName);
    try {
        // The rows run from the first to the last planned payment, so payments the loan already
        // had are left out.
        return answered(paymentsCsvHeader() + paymentsCsvRows(plan.records, plan.firstPayment, plan.lastPayment));
    } catch (const FigureNotMoney& damage) {
        return refusedTask(loanFileName + ": " + damage.what());
    }
}

TaskResult importUnderLock(const Folder& folder, const std::string& loanFileName, bool daily, std::string_view fileName,
                           const std::vector<StatementRow>& rows) {
    // Declared outside the try block so that the lock lasts until the function returns; the loan
    // file, declared later, is destroyed before the lock is released.
    std::optional<FolderLock> lock;
    try {
        lock.emplace(FolderLock::take(folder));
    } catch (const FolderBusy& busy) {
        // FolderBusy is a plain struct, so the std::exception handler in importPayments would not
        // catch it.
        return refusedTask(folderBusyMessage(busy));
    }
    // Opened as the loan list opens a loan: a change cut short is rolled back first.
    LoanFile file = LoanFile::open(folder, loanFileName);
    // Checked only after the open has rolled back an interrupted change, since the check refuses a
    // file where one still waits.
    const LoanLookup loan = checkedLoan(folder, loanFileName);
    if (loan.refusal) return *loan.refusal;
    const ImportPlan plan = planImport(loan.check.records, daily, rows, loanFileName);
    if (!plan.changes.empty()) file.writeTogether(plan.changes);
    file.close();
    return answered(importedLine(loanFileName, fileName, plan));
}

}  // namespace

TaskResult importPayments(const Folder& folder, std::string_view name, std::string_view fileName, std::string_view csv,
                          const ImportOptions& options) {
    const NamedLoan named = findNamedLoan(folder, name);
    if (!named.loan) return refusedTask(named.refusal);
    const std::string loanFileName = named.loan->fileName();
    try {
        // Read before the lock is taken, so a malformed statement is refused without opening the
        // loan file for the import.
        const std::vector<StatementRow> rows = readStatement(csv, kImportFields, options.columns);
        if (options.dryRun) return dryRun(folder, loanFileName, named.loan->isDaily(), rows);
        return importUnderLock(folder, loanFileName, named.loan->isDaily(), fileName, rows);
    } catch (const StatementRefused& refusal) {
        // This handler stands before the general one so that a refused statement is reported with
        // its file name in front.
        return refusedTask(std::string(fileName) + ": " + refusal.what());
    } catch (const std::exception& failure) {
        // A Failure of the loan file names it and why; so does a lock that cannot be taken.
        return refusedTask(failure.what());
    }
}

}  // namespace pennywardston
