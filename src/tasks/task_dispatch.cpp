/*
 * Routes a request to the task that answers it and prints what came back. The two kinds that take
 * a FILE go through runOnFile, which loads the content whole and passes it on as text. Every
 * outcome travels as a TaskResult, but printTaskResult can replace its status when output fails,
 * so the value it returns is the one to end with.
 */
#include "tasks/task_dispatch.h"

#include <string>

#include "base/standard_error.h"
#include "os/named_input.h"
#include "tasks/folder_check.h"
#include "tasks/loan_export.h"
#include "tasks/loan_html.h"
#include "tasks/loan_import.h"
#include "tasks/loan_payoff.h"
#include "tasks/loan_reconcile.h"
#include "tasks/new_loan_task.h"
#include "tasks/tax_year.h"

namespace pennywardston {

namespace {

TaskResult runOnFile(const Folder& folder, const TaskRequest& request) {
    const bool importing = request.kind == TaskKind::ImportPayments;
    // For messages only; the read and the tasks' options still get the name as typed.
    const std::string shownName = request.file == "-" ? "standard input" : request.file;
    std::string contents;
    if (const std::string problem = readNamedInput(request.file, contents); !problem.empty()) {
        TaskResult refused;
        refused.exitStatus = importing ? 1 : 2;
        refused.standardError = standardErrorLine("cannot read " + shownName + ": " + problem);
        return refused;
    }
    if (importing)
        return importPayments(folder, request.loanName, shownName, contents,
                              {request.dryRun, request.columnNames, request.skips, request.file, request.optionsAgain});
    return reconcileLoan(folder, request.loanName, shownName, contents,
                         {request.columnNames, request.skips, request.from, request.to, request.file,
                          request.optionsAgain});
}

}  // namespace

TaskResult runTask(const Folder& folder, const TaskRequest& request) {
    switch (request.kind) {
        case TaskKind::ExportPayments:
            return exportLoan(folder, request.loanName, ExportedReport::Payments, std::nullopt, PaymentFrequency::Monthly,
                              request.optionsAgain);
        case TaskKind::ExportSchedule:
            return exportLoan(folder, request.loanName, ExportedReport::Schedule, request.payment, request.every,
                              request.optionsAgain);
        case TaskKind::HtmlPage:
            return loanHtml(folder, request.loanName, request.payment, request.every, request.optionsAgain);
        case TaskKind::ImportPayments:
        case TaskKind::Reconcile:
            return runOnFile(folder, request);
        case TaskKind::YearTotals:
            return yearTotals(folder, request);
        case TaskKind::Payoff:
            return loanPayoff(folder, request);
        case TaskKind::NewLoan:
            return makeNewLoan(folder, request);
        // Leaves the switch for the call below it, so the function returns a value on every path.
        case TaskKind::CheckFolder:
            break;
    }
    return checkFolder(folder);
}

int printTaskResult(const TaskResult& result, std::FILE* out, std::FILE* err) {
    const std::string& output = result.standardOutput;
    // fwrite may only fill the stream's buffer, and a full disk then first shows at fflush, so
    // both must succeed. An empty output writes 0 of 0 bytes and counts as written.
    const bool written = std::fwrite(output.data(), 1, output.size(), out) == output.size();
    std::fwrite(result.standardError.data(), 1, result.standardError.size(), err);
    if (written && std::fflush(out) == 0) return result.exitStatus;
    if (result.changedFolder) {
        // Trailing line ends go so that the sentence runs on: "imported 3 payments\n" becomes
        // "imported 3 payments, but cannot write...".
        std::string report = output;
        while (!report.empty() && report.back() == '\n') report.pop_back();
        std::fputs(standardErrorLine(report + ", but cannot write the report to standard output").c_str(), err);
    } else if (result.exitStatus == 0) {
        std::fputs(standardErrorLine("cannot write to standard output").c_str(), err);
    }
    // Replaces the task's own status, so a 2 becomes 1 as well.
    return 1;
}

}  // namespace pennywardston
