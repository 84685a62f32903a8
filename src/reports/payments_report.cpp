/*
 * Prints a run of payments page by page, adding up payments and escrow on the way, then the
 * totals. A record holds the balance before its payment, so each line, and the principal of the
 * whole run, needs the record that follows. Interest is not added up but is what remains of the
 * total. One line counter decides headings, form feeds and whether the totals need a new page.
 */
#include "reports/payments_report.h"

#include <cstdint>

#include "base/picture_format.h"
#include "console/printer_job.h"
#include "loan/loan_arithmetic.h"
#include "reports/report_figures.h"
#include "reports/report_lines.h"

namespace pennywardston {

namespace {

constexpr int kLinesPerPage = 50;
// Totals take six lines; from this many data lines on a page they would not fit below them.
constexpr int kLastLineBeforeTotals = 43;
constexpr const char* kTotalMask = "#######.##";
constexpr const char* kPercentMask = "#######.#";

// `after` must be the very next record: the payment's principal and new balance come from its
// balance.
void printPaymentLine(Console& console, const MonthTable& months, const LoanRecord& payment,
                      const LoanRecord& after) {
    console.printerPrint("  ");
    printDatePart(console, months, payment.monthDay, payment.year);
    printPaymentFigures(console, kPaymentsReportMasks, paymentFigures(payment, after));
}

// The labels are padded to 17 characters so that the amounts line up, also with the TOTAL PAID
// line printed separately.
void printTotal(Console& console, const char* label, const std::string& amount, const std::string& percent) {
    console.printerPrint(label);
    console.printerPrint(amount);
    console.printerPrint(percent);
    console.printerPrintLine(" PERCENT");
}

}  // namespace

void printPaymentsReport(Console& console, const MonthTable& months, const std::string& loanName,
                         const std::vector<LoanRecord>& records, int first, int last) {
    // at() throws on a record number outside the vector, so a missing `last` + 1 stops the report
    // before it prints.
    auto record = [&](int k) -> const LoanRecord& { return records.at(static_cast<std::size_t>(k)); };
    PrinterJob job(console);
    // Each sum is rounded to single after every addition, so adding in another order or type can
    // change the printed cents.
    float totalPaid = 0.0f;
    float escrowPaid = 0.0f;
    // The balances between cancel out: 100000 before the first payment and 99000 after the last
    // give 1000.
    double principalPaid = static_cast<double>(static_cast<Extended>(record(first).balance) - record(last + 1).balance);
    int lines = 0;

    for (int k = first; k <= last; ++k) {
        // The heading is printed when a line is due, so a page filled by the last payment is not
        // followed by an empty headed one. The opening balance leaves room for 49 payments on the
        // first page.
        if (lines % kLinesPerPage == 0) printPageHeading(console, loanName, ReportColumns::Payments);
        if (k == first) {
            console.printerPrint("  OPENING BALANCE");
            console.printerBlanks(48);
            console.printerPrintLine(PictureFormat::format(kPaymentsReportMasks.opening, record(k).balance));
            ++lines;
        }
        totalPaid = static_cast<float>(static_cast<Extended>(totalPaid) + record(k).amount);
        escrowPaid = static_cast<float>(static_cast<Extended>(escrowPaid) + record(k).escrow);
        printPaymentLine(console, months, record(k), record(k + 1));
        ++lines;
        if (lines % kLinesPerPage == 0) console.printerEject();
    }

    console.printerPrintLine();
    console.printerPrintLine();
    // With 43 lines on the page the totals stay; with 44 to 49 they move. After a full page the
    // remainder is 0 and they already start a new one.
    if (lines % kLinesPerPage > kLastLineBeforeTotals) console.printerEject();

    // Taken as the remainder so the three parts make up the total: 6000 paid, 1000 principal and
    // 1200 escrow leave 3800.
    double interestPaid = static_cast<double>(static_cast<Extended>(totalPaid) - principalPaid - escrowPaid);
    // The three percentages multiply and divide in different orders and types; making them alike
    // can change a last digit.
    printTotal(console, "  PRINCIPAL PAID:", PictureFormat::format(kTotalMask, principalPaid),
               PictureFormat::format(
                   kPercentMask, static_cast<double>(100.0L / static_cast<Extended>(totalPaid) * principalPaid)));
    printTotal(console, "  INTEREST PAID: ", PictureFormat::format(kTotalMask, interestPaid),
               PictureFormat::format(
                   kPercentMask, static_cast<double>(interestPaid / static_cast<Extended>(totalPaid) * 100.0L)));
    printTotal(console, "  ESCROW PAID:   ", PictureFormat::format(kTotalMask, escrowPaid),
               PictureFormat::format(
                   kPercentMask, static_cast<float>(100.0L * static_cast<Extended>(escrowPaid) / totalPaid)));
    console.printerPrintLine();
    console.printerPrint("  TOTAL PAID:    ");
    console.printerPrintLine(PictureFormat::format(kTotalMask, totalPaid));
    console.printerEject();
    job.finish();
}

}  // namespace pennywardston
