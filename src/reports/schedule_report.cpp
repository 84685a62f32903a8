/*
 * Prints the future schedule as one printer job, sending each line as forEachScheduleLine hands it
 * over and keeping none of them. A line counter shared with the callback settles the pages: a
 * heading goes before a page's first line and a form feed after its last.
 */
#include "reports/schedule_report.h"

#include "base/picture_format.h"
#include "console/printer_job.h"
#include "reports/report_figures.h"
#include "reports/report_lines.h"

namespace pennywardston {

namespace {

// Heading lines are not counted. The opening balance is, so the first page holds it and 49
// payments, and a later full page 50.
constexpr int kLinesPerPage = 50;

void printPaymentLine(Console& console, const MonthTable& months, const ScheduleLine& line) {
    console.printerPrint("  ");
    console.printerPrint(PictureFormat::format(kScheduleNumberMask, static_cast<std::int16_t>(line.number)));
    console.printerPrint("  ");
    printDatePart(console, months, line.month, line.day, line.year);
    printPaymentFigures(console, kScheduleReportMasks,
                        {line.payment, line.principal, line.interest, line.escrow, line.balance});
}

}  // namespace

void printScheduleReport(Console& console, const MonthTable& months, const std::string& loanName,
                         const ScheduleStart& start) {
    PrinterJob job(console);
    // Lines printed, the opening balance included; payment numbers count from 1 after it.
    int lines = 0;
    forEachScheduleLine(start, months, [&](const ScheduleLine& line) {
        if (lines % kLinesPerPage == 0) printPageHeading(console, loanName, ReportColumns::Schedule);
        if (line.number == 0) {
            console.printerPrint("       OPENING BALANCE");
            console.printerBlanks(44);
            console.printerPrintLine(PictureFormat::format(kScheduleReportMasks.opening, line.balance));
            ++lines;
            return;
        }
        printPaymentLine(console, months, line);
        ++lines;
        // At 50 lines the page is closed at once, and the next line, if there is one, finds the
        // counter still at 50 and prints the new heading.
        if (lines % kLinesPerPage == 0) console.printerPrint("\f");
    });

    // A full last page has had its form feed already, so only a page filled in part is ejected
    // here.
    if (lines % kLinesPerPage != 0) console.printerEject();
    else console.printerPrintLine();
    job.finish();
}

}  // namespace pennywardston
