/*
 * Turns one loan into CSV in two steps: a lookup whose refusal is passed on as it stands, then a
 * report built from the records that lookup has already read. A figure that is not money, met at
 * any point of the second step, becomes a refusal in place of the CSV.
 */
#include "tasks/loan_export.h"

#include <string>

#include "loan/month_table.h"
#include "reports/future_schedule.h"
#include "reports/report_csv.h"
#include "tasks/loan_lookup.h"
#include "tasks/schedule_payment.h"

namespace pennywardston {

namespace {

// The CSV of a whole loan file's records; FigureNotMoney when a figure of it is not money.
TaskResult exportRecords(const LoanLookup& lookup, ExportedReport report, std::optional<float> payment,
                         PaymentFrequency every) {
    // Needs a lookup without a refusal, which exportLoan makes sure of before the call.
    const LoanCheck& check = lookup.check;
    TaskResult result;
    const int stateRecord = check.stateRecord();
    const LoanRecord& header = check.records.at(static_cast<std::size_t>(kHeaderRecord));
    if (report == ExportedReport::Payments) {
        result.standardOutput = paymentsCsv(check.records, stateRecord, header);
        return result;
    }
    // Counted from the last payment, or from the origination for a loan without payments.
    const ScheduleStart start =
        scheduleStart(check.records, stateRecord, header, schedulePayment(payment, header, every), every);
    // Tested before the rows are asked for; the refusal is given both the payment chosen, if any,
    // and the one the schedule was worked at.
    if (!scheduleEnds(start)) return refusedTask(scheduleRefusal(lookup.loan.fileName(), payment, every, start.payment));
    result.standardOutput = scheduleCsv(start, MonthTable());
    return result;
}

}  // namespace

TaskResult exportLoan(const Folder& folder, std::string_view name, ExportedReport report,
                      std::optional<float> payment, PaymentFrequency every, std::span<const std::string> optionsAgain) {
    const LoanLookup lookup =
        lookUpLoan(folder, name, {report == ExportedReport::Payments ? "--export" : "--schedule", {}, optionsAgain});
    if (lookup.refusal) return *lookup.refusal;
    try {
        return exportRecords(lookup, report, payment, every);
    } catch (const FigureNotMoney& damage) {
        // Names the loan by its own file name, not by `name` as it was given.
        return refusedTask(lookup.loan.fileName() + ": " + damage.what());
    }
}

}  // namespace pennywardston
