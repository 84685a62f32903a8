#include "reports/report_csv.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "base/calendar.h"
#include "base/cents.h"
#include "base/plain_figure.h"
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

std::string isoDate(int year, int month, int day) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// A record's date as the printouts show it: the month-day's month rounded down.
std::string isoDate(const LoanRecord& record) {
    const MonthAndDay date = splitMonthDayRoundingDown(record.monthDay);
    return isoDate(record.year, date.month, date.day);
}

}  // namespace

std::string paymentsCsv(const std::vector<LoanRecord>& records, int stateRecord, const LoanRecord& header) {
    auto record = [&](int k) -> const LoanRecord& { return records.at(static_cast<std::size_t>(k)); };
    const ReportMasks& masks = kPaymentsReportMasks;
    std::string csv;
    appendRow(csv, {"number", "date", "payment", "principal", "interest", "escrow", "balance", "rate_percent"});
    appendRow(csv, {"0", isoDate(header), "", "", "", "",
                    moneyCell(masks.opening, record(1).balance, "the opening row", "balance"), ""});
    for (int k = 1; k < stateRecord; ++k) {
        const LoanRecord& payment = record(k);
        const PaymentFigures figures = paymentFigures(payment, record(k + 1));
        const std::string row = paymentRow(k);
        appendRow(csv, {std::to_string(k), isoDate(payment), moneyCell(masks.payment, figures.payment, row, "payment"),
                        moneyCell(masks.principal, figures.principal, row, "principal"),
                        moneyCell(masks.interest, figures.interest, row, "interest"),
                        moneyCell(masks.escrow, figures.escrow, row, "escrow"),
                        moneyCell(masks.balance, figures.balance, row, "balance"),
                        moneyCell(kSummaryRateMask, payment.rate, row, "rate")});
    }
    return csv;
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
