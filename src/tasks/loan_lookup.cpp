/*
 * Finds a loan by name, checks its file and hands back either its records or a finished refusal
 * that the calling task can return unchanged. lookUpLoan settles the name and leaves the rest to
 * checkedLoan, which a caller that already holds a file name can use directly. Both report failure
 * through the refusal field, so a caller tests that before using anything else.
 */
#include "tasks/loan_lookup.h"

#include "base/plain_figure.h"
#include "base/standard_error.h"
#include "reports/report_figures.h"

namespace pennywardston {

TaskResult refusedTask(const std::string& why, int status) {
    TaskResult result;
    result.exitStatus = status;
    result.standardError = standardErrorLine(why);
    return result;
}

TaskResult refusedName(const NamedLoan& named) { return refusedTask(named.refusal, named.refusalStatus); }

LoanLookup lookUpLoan(const Folder& folder, std::string_view name, const TaskWords& words) {
    LoanLookup lookup;
    const NamedLoan named = findNamedLoan(folder, name, words);
    if (!named.loan) {
        lookup.refusal = refusedName(named);
        return lookup;
    }
    lookup = checkedLoan(folder, named.loan->fileName());
    // Set after checkedLoan, whose result replaces the whole lookup and leaves the loan entry at
    // its default.
    lookup.loan = *named.loan;
    return lookup;
}

LoanLookup checkedLoan(const Folder& folder, const std::string& loanFileName) {
    LoanLookup lookup;
    lookup.check = checkLoanFile(folder, loanFileName);
    if (!lookup.check.whole()) lookup.refusal = refusedTask(loanFileName + ": " + lookup.check.finding);
    return lookup;
}

std::string scheduleRefusal(const std::string& fileName, std::optional<float> payment, PaymentFrequency every,
                            float worked) {
    // Away from monthly, the figure quoted is `worked`, the amount for one period, even when a
    // payment was chosen; `payment` then decides only the wording.
    if (every != PaymentFrequency::Monthly) {
        const std::string shown = plainFigure(kScheduleReportMasks.payment, worked) + " " + std::string(traitsOf(every).often);
        return fileName + ": " + (payment ? "a payment of " + shown + " is" : "half the minimum payment, " + shown + ", is") +
               " too low for a schedule (it never pays the loan off)";
    }
    if (!payment) return fileName + ": the minimum payment is too low for a schedule (it never pays the loan off)";
    // The payment as the schedule would have shown it on every line.
    return fileName + ": a payment of " + plainFigure(kScheduleReportMasks.payment, *payment) +
           " is too low for a schedule (it never pays the loan off)";
}

}  // namespace pennywardston
