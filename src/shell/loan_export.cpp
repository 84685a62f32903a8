/*
 * Finds the loan by name, checks its file and turns the checked records into one of two CSV
 * reports. An unknown name, a file that is not whole, a schedule without an end or a figure that
 * is not money gives status 1 and no CSV.
 */
#include "shell/loan_export.h"

#include <string>

#include "base/standard_error.h"
#include "loan/loan_check.h"
#include "loan/month_table.h"
#include "reports/future_schedule.h"
#include "reports/report_csv.h"
#include "shell/named_loan.h"

namespace pennywardston {

namespace {

TaskResult refused(const std::string& why) {
    TaskResult result;
    result.exitStatus = 1;
    result.standardError = standardErrorLine(why);
    return result;
}

// The CSV of a whole loan file's records; FigureNotMoney when a figure of it is not money.
TaskResult exportRecords(const LoanCheck& check, const std::string& fileName, ExportedReport report) {
    TaskResult result;
    const int stateRecord = check.stateRecord();
    const LoanRecord& header = check.records.at(static_cast<std::size_t>(kHeaderRecord));
    if (report == ExportedReport::Payments) {
        result.standardOutput = paymentsCsv(check.records, stateRecord, header);
        return result;
    }
    // Counted from the last payment, or from the origination for a loan without payments.
    const ScheduleStart start = scheduleStart(check.records, stateRecord, header);
    // Tested before scheduleCsv is called, because a payment too small to pay the loan off has no
    // last row to stop at.
    if (!scheduleEnds(start))
        return refused(fileName + ": the minimum payment is too low for a schedule (it never pays the loan off)");
    result.standardOutput = scheduleCsv(start, MonthTable());
    return result;
}

}  // namespace

TaskResult exportLoan(const Folder& folder, std::string_view name, ExportedReport report) {
    const NamedLoan named = findNamedLoan(folder, name);
    if (!named.loan) return refused(named.refusal);

    const std::string fileName = named.loan->fileName();
    const LoanCheck check = checkLoanFile(folder, fileName);
    // exportRecords relies on this check: it takes the header and state records as present.
    if (!check.whole()) return refused(fileName + ": " + check.finding);

    try {
        return exportRecords(check, fileName, report);
    } catch (const FigureNotMoney& damage) {
        // The result being built is lost with the exception, so no partial CSV goes out.
        return refused(fileName + ": " + damage.what());
    }
}

}  // namespace pennywardston
