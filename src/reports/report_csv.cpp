/*
 * Joins rows of shown figures into CSV text, with the figures copied as they stand and not rounded
 * again. The whole payments export and its parts share one header function and one row function,
 * so their columns cannot drift apart.
 */
#include "reports/report_csv.h"

#include <initializer_list>

namespace pennywardston {

namespace {

constexpr char kLineEnd[] = "\r\n";

// Fields go in unaltered: a new column whose text may hold a comma, a quote or a line end would
// need quoting here first.
void appendRow(std::string& csv, std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) csv += ',';
        csv += field;
        first = false;
    }
    csv += kLineEnd;
}

void appendPaymentRow(std::string& csv, const ShownRow& row) {
    appendRow(csv, {std::to_string(row.number), isoDate(row), row.payment, row.principal, row.interest, row.escrow,
                    row.balance, row.rate});
}

}  // namespace

std::string paymentsCsvHeader() {
    std::string csv;
    appendRow(csv, {"number", "date", "payment", "principal", "interest", "escrow", "balance", "rate_percent"});
    return csv;
}

std::string paymentsCsv(const std::vector<LoanRecord>& records, int stateRecord, const LoanRecord& header) {
    std::string csv = paymentsCsvHeader();
    for (const ShownRow& row : shownPayments(records, stateRecord, header)) appendPaymentRow(csv, row);
    return csv;
}

std::string paymentsCsvRows(const std::vector<LoanRecord>& records, int first, int last) {
    std::string csv;
    // `last` is included, and its row reads record last + 1 for the balance after it; `first`
    // above `last` gives an empty string.
    for (int k = first; k <= last; ++k) appendPaymentRow(csv, shownPayment(records, k));
    return csv;
}

std::string scheduleCsv(const ScheduleStart& start, const MonthTable& months) {
    std::string csv;
    appendRow(csv, {"number", "date", "payment", "principal", "interest", "escrow", "balance"});
    // There is no rate column because shownSchedule leaves `rate` empty.
    for (const ShownRow& row : shownSchedule(start, months))
        appendRow(csv, {std::to_string(row.number), isoDate(row), row.payment, row.principal, row.interest, row.escrow,
                        row.balance});
    return csv;
}

}  // namespace pennywardston
