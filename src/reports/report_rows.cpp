/*
 * Turns loan records and schedule lines into rows of text figures. The figures taken from a record
 * or a schedule line pass through one check that throws before an infinite or NaN value becomes
 * text, so a caller gets all its rows or an exception. A payment's row is worked from two
 * neighbouring records, while a schedule row takes its principal and interest from the text of
 * neighbouring rows, which makes the order of the rows matter there.
 */
#include "reports/report_rows.h"

#include <cmath>

#include "base/calendar.h"
#include "base/cents.h"
#include "base/plain_figure.h"
#include "base/written_date.h"
#include "ui/summary_masks.h"
#include "reports/report_figures.h"

namespace pennywardston {

namespace {

// The figure as the printout rounds it; FigureNotMoney for one that is infinite or NaN.
template <typename Figure>
std::string moneyCell(std::string_view mask, Figure value, const std::string& row, const char* name) {
    // The message names the row and the figure, such as "payment 12: the balance is infinite";
    // either sign of infinity reads the same.
    if (!std::isfinite(value)) throw FigureNotMoney(row + ": the " + name + (std::isnan(value) ? " is not a number" : " is infinite"));
    return plainFigure(mask, value);
}

std::string paymentRow(int k) { return "payment " + std::to_string(k); }
std::string scheduleRow(int number) { return "line " + std::to_string(number) + " of the schedule"; }

// A row dated as a record: the month-day's month rounded down.
ShownRow datedRow(int number, const LoanRecord& record) {
    // Sets only the number and the date; the figures stay empty until the caller fills them.
    const MonthAndDay date = splitMonthDayRoundingDown(record.monthDay);
    ShownRow row;
    row.number = number;
    row.year = record.year;
    row.month = date.month;
    row.day = date.day;
    return row;
}

}  // namespace

ShownRow shownPayment(const std::vector<LoanRecord>& records, int k) {
    const ReportMasks& masks = kPaymentsReportMasks;
    const LoanRecord& payment = records.at(static_cast<std::size_t>(k));
    // Amount, escrow, rate and date come from record k, the balance from record k + 1. Balances of
    // 1000.00 and then 900.00 with an amount of 150.00 and an escrow of 20.00 give principal
    // 100.00 and interest 30.00. A vector too short for record k + 1 makes at() throw.
    const PaymentFigures figures = paymentFigures(payment, records.at(static_cast<std::size_t>(k) + 1));
    const std::string name = paymentRow(k);
    ShownRow row = datedRow(k, payment);
    row.payment = moneyCell(masks.payment, figures.payment, name, "payment");
    row.principal = moneyCell(masks.principal, figures.principal, name, "principal");
    row.interest = moneyCell(masks.interest, figures.interest, name, "interest");
    row.escrow = moneyCell(masks.escrow, figures.escrow, name, "escrow");
    row.balance = moneyCell(masks.balance, figures.balance, name, "balance");
    row.rate = moneyCell(kSummaryRateMask, payment.rate, name, "rate");
    return row;
}

std::vector<ShownRow> shownPayments(const std::vector<LoanRecord>& records, int stateRecord, const LoanRecord& header) {
    std::vector<ShownRow> rows;
    ShownRow opening = datedRow(0, header);
    opening.balance =
        moneyCell(kPaymentsReportMasks.opening, records.at(1).balance, "the opening row", "balance");
    rows.push_back(opening);
    // The state record is no payment itself but holds the balance after the last one: with
    // `stateRecord` 4 the payments are 1 to 3, and payment 3 reads record 4. With 1 the loop does
    // not run, and the opening balance above is the state record's own.
    for (int k = 1; k < stateRecord; ++k) rows.push_back(shownPayment(records, k));
    return rows;
}

std::vector<ShownRow> shownSchedule(const ScheduleStart& start, const MonthTable& months) {
    const ReportMasks& masks = kScheduleReportMasks;
    std::vector<ShownRow> rows;
    forEachScheduleLine(start, months, [&](const ScheduleLine& line) {
        ShownRow row;
        row.number = line.number;
        row.year = line.year;
        row.month = line.month;
        row.day = line.day;
        if (line.number == 0) {
            row.balance = moneyCell(masks.opening, line.balance, "the opening row", "balance");
            rows.push_back(row);
            return;
        }
        const std::string name = scheduleRow(line.number);
        row.payment = moneyCell(masks.payment, line.payment, name, "payment");
        row.escrow = moneyCell(masks.escrow, line.escrow, name, "escrow");
        row.balance = moneyCell(masks.balance, line.balance, name, "balance");
        // Not the printout's own principal and interest, which it rounds each on its own: the
        // fall of the balance as shown, and what it leaves of the payment beside the escrow.
        const Cents principal = Cents::fromShown(rows.back().balance) - Cents::fromShown(row.balance);
        // Shown balances of 1000.00 and 899.99 give principal 100.01; a payment of 150.00 with
        // escrow 20.00 then leaves interest 29.99, and the three parts add up to 150.00 again.
        const Cents interest = Cents::fromShown(row.payment) - Cents::fromShown(row.escrow) - principal;
        row.principal = principal.shown();
        row.interest = interest.shown();
        // Added only now, because rows.back() above must still be the row before this one.
        rows.push_back(row);
    });
    return rows;
}

std::string isoDate(const ShownRow& row) { return isoDate(row.year, row.month, row.day); }

}  // namespace pennywardston
