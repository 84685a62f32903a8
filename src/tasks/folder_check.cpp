/*
 * Checks the listed loans one after another and gathers their lines, then those of the orphan
 * journals, into one result. The exit status is only ever set to 1 along the way, so a whole loan
 * cannot clear what an earlier one raised. A failed listing ends the task at once, since there is
 * nothing to check.
 */
#include "tasks/folder_check.h"

#include <string>

#include <exception>
#include <vector>

#include "base/plain_figure.h"
#include "base/standard_error.h"
#include "loan/loan_check.h"
#include "loan/loan_directory.h"
#include "loan/loan_journal.h"
#include "ui/summary_masks.h"
#include "loan/loan_listing.h"

namespace pennywardston {

std::string loanCheckLine(std::string_view fileName, const LoanCheck& check) {
    std::string line(fileName);
    line += ": ";
    if (!check.whole()) return line + check.finding;
    return line + "ok (" + std::to_string(check.payments) + (check.payments == 1 ? " payment" : " payments") + ", balance " +
           plainFigure(kSummaryBalanceMask, check.balance) + ")";
}

TaskResult checkFolder(const Folder& folder) {
    TaskResult result;
    std::vector<LoanEntry> loans;
    try {
        loans = loansInFolder(folder);
    } catch (const std::exception& failure) {
        result.exitStatus = 1;
        result.standardError = standardErrorLine(failure.what());
        return result;
    }
    // No loans is not a failure in itself: the status stays as it is and the search for orphan
    // journals still runs.
    if (loans.empty()) result.standardOutput = printableText("no loan files in " + folder.path().string()) + "\n";
    for (const LoanEntry& loan : loans) {
        const LoanCheck check = checkLoanFile(folder, loan.fileName());
        if (!check.whole()) result.exitStatus = 1;
        result.standardOutput += printableText(loanCheckLine(loan.fileName(), check)) + "\n";
    }
    try {
        for (const std::string& journal : orphanJournals(folder)) {
            result.exitStatus = 1;
            result.standardOutput += printableText(orphanJournalLine(journal)) + "\n";
        }
    } catch (const std::exception& failure) {
        // Adds to the result and does not return, so the lines of the loans already checked are
        // kept.
        result.exitStatus = 1;
        result.standardError += standardErrorLine(failure.what());
    }
    // Tested after the loop, so loans beyond the limit are checked and get their lines too.
    if (loans.size() > static_cast<std::size_t>(LoanDirectory::kLoanLimit)) {
        result.exitStatus = 1;
        result.standardOutput += std::to_string(loans.size()) +
                                 " loan files: the program handles at most twenty in one folder\n";
    }
    return result;
}

}  // namespace pennywardston
