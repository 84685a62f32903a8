/*
 * Sends the parts of a report page to the console's printer from left to right. A caller prints a
 * line's date part first and then its figures, and the figures end the line. The titles are spaced
 * by fixed counts of blanks, so a change to a mask or to the date part's width needs those counts
 * changed with it.
 */
#include "reports/report_lines.h"

#include "base/calendar.h"
#include "base/picture_format.h"

namespace pennywardston {

namespace {
constexpr const char* kOneDigitDayMask = "##";
// Each mask is one place wider than its day, which leaves the blank after the month: " 5" and "
// 15".
constexpr const char* kTwoDigitDayMask = "###";
constexpr int kBlanksBeforeBalance = 5;
}  // namespace

void printPageHeading(Console& console, const std::string& loanName, ReportColumns columns) {
    std::size_t length = loanName.find_last_not_of(' ');
    // Trailing blanks do not count for the centring: "HOUSE" padded to any width has length 5 and
    // gets 40 - 2 = 38 blanks before it. A name of blanks alone counts as length 0.
    length = length == std::string::npos ? 0 : length + 1;
    console.printerBlanks(40 - static_cast<int>(length / 2));
    console.printerPrintLine(loanName);
    console.printerPrintLine();
    console.printerPrintLine();
    console.printerBlanks(4);
    if (columns == ReportColumns::Payments) {
        console.printerPrint("DATE");
        console.printerBlanks(12);
        console.printerPrint("PAYMENT");
        console.printerBlanks(7);
    } else {
        console.printerPrint("#  DATE");
        console.printerBlanks(12);
        console.printerPrint("PAYMENT");
        console.printerBlanks(5);
    }
    console.printerPrint("PRNCPL");
    console.printerBlanks(3);
    console.printerPrint("INTRST");
    console.printerBlanks(3);
    console.printerPrint("ESCROW");
    console.printerBlanks(9);
    console.printerPrintLine("BALANCE");
    console.printerPrintLine();
}

void printDatePart(Console& console, const MonthTable& months, int month, int day, std::int16_t year) {
    console.printerPrint(months.abbreviation(month));
    console.printerPrint(
        PictureFormat::format(day < 10 ? kOneDigitDayMask : kTwoDigitDayMask, static_cast<std::int16_t>(day)));
    console.printerPrint(",");
    console.printerPrint(PictureFormat::plainInteger(year));
    console.printerPrint(" ");
    // Makes up for the narrower mask of a one-digit day, so that the figures after it start in the
    // same column.
    if (day < 10) console.printerPrint(" ");
}

void printDatePart(Console& console, const MonthTable& months, std::int16_t monthDay, std::int16_t year) {
    const MonthAndDay date = splitMonthDayRoundingDown(monthDay);
    printDatePart(console, months, date.month, date.day, year);
}

// The order of the figures must stay that of the titles in printPageHeading. The balance ends the
// line, so nothing more can be added to it after this call.
void printPaymentFigures(Console& console, const ReportMasks& masks, const PaymentFigures& figures) {
    console.printerPrint(PictureFormat::format(masks.payment, figures.payment));
    console.printerPrint(PictureFormat::format(masks.principal, figures.principal));
    console.printerPrint(PictureFormat::format(masks.interest, figures.interest));
    console.printerPrint(PictureFormat::format(masks.escrow, figures.escrow));
    console.printerBlanks(kBlanksBeforeBalance);
    console.printerPrintLine(PictureFormat::format(masks.balance, figures.balance));
}

}  // namespace pennywardston
