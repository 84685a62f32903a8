#include "reports/report_csv.h"

#include <cmath>
#include <initializer_list>

#include "base/calendar.h"
#include "base/cents.h"
#include "base/plain_figure.h"
#include "base/written_date.h"
#include "loan/summary_masks.h"
#include "reports/report_figures.h"

namespace pennywardston {

namespace {

constexpr char kLineEnd[] = "\r\n";

void appendRow(std::string& csv, std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) csv += ',';
        csv += field;
        first = false;
    }
    csv += kLineEnd;
}

// The figure as the printout rounds it; FigureNotMoney for one that is infinite or NaN.
template <typename Figure>
std::string moneyCell(std::string_view mask, Figure value, const std::string& row, const char* name) {
    if (!std::isfinite(value)) throw FigureNotMoney(row + ": the " + name + (std::isnan(value) ? " is not a number" : " is infinite"));
    return plainFigure(mask, value);
}

std::string paymentRow(int k) { return "payment " + std::to_string(k); }
std::string scheduleRow(int number) { return "line " + std::to_string(number) + " of the schedule"; }

// A record's date as the printouts show it: the month-day's month rounded down.
std::string recordDate(const LoanRecord& record) {
    const MonthAndDay date = splitMonthDayRoundingDown(record.monthDay);
    return isoDate(record.year, date.month, date.day);
}

}  // namespace

std::string paymentsCsvHeader() {
    std::string csv;
    appendRow(csv, {"number", "date", "payment", "principal", "interest", "escrow", "balance", "rate_percent"});
    return csv;
}

PaymentCells paymentCells(const std::vector<LoanRecord>& records, int k) {
    const ReportMasks& masks = kPaymentsReportMasks;
    const LoanRecord& payment = records.at(static_cast<std::size_t>(k));
    const PaymentFigures figures = paymentFigures(payment, records.at(static_cast<std::size_t>(k) + 1));
    const std::string row = paymentRow(k);
    return {std::to_string(k),
            recordDate(payment),
            moneyCell(masks.payment, figures.payment, row, "payment"),
            moneyCell(masks.principal, figures.principal, row, "principal"),
            moneyCell(masks.interest, figures.interest, row, "interest"),
            moneyCell(masks.escrow, figures.escrow, row, "escrow"),
            moneyCell(masks.balance, figures.balance, row, "balance"),
            moneyCell(kSummaryRateMask, payment.rate, row, "rate")};
}

std::string paymentsCsvRows(const std::vector<LoanRecord>& records, int first, int last) {
    std::string csv;
    for (int k = first; k <= last; ++k) {
        const PaymentCells cells = paymentCells(records, k);
        appendRow(csv, {cells.number, cells.date, cells.payment, cells.principal, cells.interest, cells.escrow,
                        cells.balance, cells.rate});
    }
    return csv;
}

std::string paymentsCsv(const std::vector<LoanRecord>& records, int stateRecord, const LoanRecord& header) {
    const ReportMasks& masks = kPaymentsReportMasks;
    std::string csv = paymentsCsvHeader();
    appendRow(csv, {"0", recordDate(header), "", "", "", "",
                    moneyCell(masks.opening, records.at(1).balance, "the opening row", "balance"), ""});
    return csv + paymentsCsvRows(records, 1, stateRecord - 1);
}

std::string scheduleCsv(const ScheduleStart& start, const MonthTable& months) {
    const ReportMasks& masks = kScheduleReportMasks;
    std::string csv;
    appendRow(csv, {"number", "date", "payment", "principal", "interest", "escrow", "balance"});
    // The balance of the row before, as that row shows it.
    std::string balanceBefore;
    forEachScheduleLine(start, months, [&](const ScheduleLine& line) {
        const std::string number = plainFigure(kScheduleNumberMask, static_cast<std::int16_t>(line.number));
        const std::string date = isoDate(line.year, line.month, line.day);
        if (line.number == 0) {
            balanceBefore = moneyCell(masks.opening, line.balance, "the opening row", "balance");
            appendRow(csv, {number, date, "", "", "", "", balanceBefore});
            return;
        }
        const std::string row = scheduleRow(line.number);
        const std::string payment = moneyCell(masks.payment, line.payment, row, "payment");
        const std::string escrow = moneyCell(masks.escrow, line.escrow, row, "escrow");
        const std::string balance = moneyCell(masks.balance, line.balance, row, "balance");
        // Not the printout's own principal and interest, which it rounds each on its own: the
        // fall of the balance as shown, and what it leaves of the payment beside the escrow.
        const Cents principal = Cents::fromShown(balanceBefore) - Cents::fromShown(balance);
        const Cents interest = Cents::fromShown(payment) - Cents::fromShown(escrow) - principal;
        appendRow(csv, {number, date, payment, principal.shown(), interest.shown(), escrow, balance});
        balanceBefore = balance;
    });
    return csv;
}

}  // namespace pennywardston
