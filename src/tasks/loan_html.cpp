/*
 * Looks a loan up, refuses a chosen schedule that would not end, and only then builds the page
 * from the records the lookup has read.
 */
#include "tasks/loan_html.h"

#include "loan/month_table.h"
#include "reports/future_schedule.h"
#include "reports/html_report.h"
#include "reports/report_rows.h"
#include "tasks/loan_lookup.h"
#include "tasks/schedule_payment.h"

namespace pennywardston {

TaskResult loanHtml(const Folder& folder, std::string_view name, std::optional<float> chosenPayment,
                    PaymentFrequency every, std::span<const std::string> optionsAgain) {
    const LoanLookup lookup = lookUpLoan(folder, name, {"--html", {}, optionsAgain});
    if (lookup.refusal) return *lookup.refusal;
    const LoanCheck& check = lookup.check;
    const LoanRecord& header = check.records.at(static_cast<std::size_t>(kHeaderRecord));
    const std::string fileName = lookup.loan.fileName();
    const std::optional<float> payment = schedulePayment(chosenPayment, header, every);
    // The plain monthly schedule at the minimum payment skips this test, so it cannot cost the
    // user the page.
    if (payment || every != PaymentFrequency::Monthly) {
        // Worked out for the test alone: htmlReport is given the payment and the frequency, not
        // this start.
        const ScheduleStart chosen = scheduleStart(check.records, check.stateRecord(), header, payment, every);
        if (!scheduleEnds(chosen)) return refusedTask(scheduleRefusal(fileName, payment, every, chosen.payment));
    }
    TaskResult result;
    try {
        result.standardOutput = htmlReport(lookup.loan, check.records, check.stateRecord(), header, payment, every,
                                            MonthTable());
    } catch (const FigureNotMoney& damage) {
        // The output is assigned only once htmlReport has returned, so no part of a page goes out.
        return refusedTask(fileName + ": " + damage.what());
    }
    return result;
}

}  // namespace pennywardston
