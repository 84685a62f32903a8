/*
 * Builds the CSV text of the two loan reports in memory and returns it as one string. Rows of both
 * kinds pass through the same helper, which sets the commas and line ends. The payments are read
 * from neighbouring records, while the schedule is produced line by line by the visitor that also
 * drives the printout.
 */
#include "reports/report_csv.h"

#include <cstdio>
#include <initializer_list>

#include "console/calendar.h"
#include "console/plain_figure.h"
#include "loan/loan_summary.h"
#include "reports/report_figures.h"

namespace pennywardston {

namespace {

constexpr char kLineEnd[] = "\r\n";

// Fields are written as they are, without quoting, so a caller must not pass one with a comma or a
// line end.
void appendRow(std::string& csv, std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& field : fields) {
        // The comma depends on position, not on content, so empty fields keep their column: the
        // opening row of the payments reads "opening,,,,," then the balance and a last comma.
        if (!first) csv += ',';
        csv += field;
        first = false;
    }
    csv += kLineEnd;
}

std::string isoDate(int year, int month, int day) {
    // Three ints of up to 11 characters, two dashes and the final null need 36 bytes, so 40 hold
    // any date passed in.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

}  // namespace

std::string paymentsCsv(const std::vector<LoanRecord>& records, int stateRecord) {
    auto record = [&](int k) -> const LoanRecord& { return records.at(static_cast<std::size_t>(k)); };
    const ReportMasks& masks = kPaymentsReportMasks;
    std::string csv;
    appendRow(csv, {"date", "payment", "principal", "interest", "escrow", "balance", "rate"});
    // For a loan without payments, record 1 is the state record itself, so this row shows the
    // current balance and the loop below does not run.
    appendRow(csv, {"opening", "", "", "", "", plainFigure(masks.opening, record(1).balance), ""});
    // Stopping below the state record keeps record(k + 1) within the history; for the last payment
    // it is the state record.
    for (int k = 1; k < stateRecord; ++k) {
        const LoanRecord& payment = record(k);
        const PaymentFigures figures = paymentFigures(payment, record(k + 1));
        // The date as the printout shows it: the month-day's month rounded down.
        const MonthAndDay date = splitMonthDayRoundingDown(payment.monthDay);
        appendRow(csv, {isoDate(payment.year, date.month, date.day),
                        plainFigure(masks.payment, figures.payment), plainFigure(masks.principal, figures.principal),
                        plainFigure(masks.interest, figures.interest), plainFigure(masks.escrow, figures.escrow),
                        plainFigure(masks.balance, figures.balance), plainFigure(kSummaryRateMask, payment.rate)});
    }
    return csv;
}

std::string scheduleCsvHeader() {
    std::string csv;
    appendRow(csv, {"number", "date", "payment", "principal", "interest", "escrow", "balance"});
    return csv;
}

std::string scheduleCsv(const ScheduleStart& start, const MonthTable& months) {
    const ReportMasks& masks = kScheduleReportMasks;
    std::string csv = scheduleCsvHeader();
    forEachScheduleLine(start, months, [&](const ScheduleLine& line) {
        if (line.number == 0) {
            appendRow(csv, {"", "opening", "", "", "", "", plainFigure(masks.opening, line.balance)});
            return;
        }
        // The cast cannot overflow: numbers stop at kMaxScheduleLines, 32767, the largest
        // std::int16_t.
        appendRow(csv, {plainFigure(kScheduleNumberMask, static_cast<std::int16_t>(line.number)),
                        isoDate(line.year, line.month, line.day), plainFigure(masks.payment, line.payment),
                        plainFigure(masks.principal, line.principal), plainFigure(masks.interest, line.interest),
                        plainFigure(masks.escrow, line.escrow), plainFigure(masks.balance, line.balance)});
    });
    return csv;
}

}  // namespace pennywardston
