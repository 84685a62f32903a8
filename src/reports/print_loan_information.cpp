/*
 * Runs the print menu of the open loan and sends the choice to the payments report or the schedule
 * report. The history is read once, after the menu, and both reports work from that copy. Leaving
 * the menu, leaving the year question, or having no payments returns without printing.
 */
#include "reports/print_loan_information.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "base/colours.h"
#include "base/picture_format.h"
#include "loan/loan_history.h"
#include "reports/payment_range.h"
#include "reports/payments_report.h"
#include "reports/schedule_report.h"
#include "ui/highlight_menu.h"
#include "ui/integer_field.h"
#include "ui/loan_screen.h"
#include "ui/timed_message.h"

namespace pennywardston {

namespace {

// The values are the positions of the menu's items counted from 1, so the two must be changed
// together. kSchedule must stay the highest: a greater result is taken as no choice.
enum Choice { kPaymentsOfYear = 1, kAllPayments = 2, kSchedule = 3 };

// The print menu and the year question stand in the loan screen's work area, the menu from its
// second row.
constexpr int kMenuRow = loan_screen::kWorkArea.row + 1;
constexpr int kColumn = loan_screen::kWorkArea.column;
constexpr int kQuestionRow = 20;
constexpr const char* kYearMask = "####";
constexpr int kYearColumn = 66;
constexpr int kYearBlankWidth = 13;

// The year asked for when the payments span several years; none after Esc.
std::optional<int> askYear(Console& console, std::int16_t firstYear, std::int16_t lastYear) {
    console.setColour(colour::kGrey);
    console.moveTo(kQuestionRow, kColumn);
    console.print("WHICH YEAR (" + PictureFormat::format(kYearMask, firstYear) + "-" +
                  PictureFormat::format(kYearMask, lastYear) + ")?");
    IntegerField field({kQuestionRow, kYearColumn, kYearMask, kYearBlankWidth, IntegerFieldUse::DigitRule::Year});
    // Both end years are accepted. A year between them without payments passes here too and is
    // handled by the caller.
    EditOutcome outcome =
        field.run(console, [&](std::int16_t year) { return year >= firstYear && year <= lastYear; });
    if (outcome == EditOutcome::Aborted) return std::nullopt;
    return field.value();
}

// Uses the row of the year question, which the schedule choice does not ask.
void refuseSchedule(Console& console) {
    showTimedMessage(console, {kQuestionRow, kColumn}, "MINIMUM PAYMENT TOO LOW FOR A SCHEDULE", 3.0f);
}

}  // namespace

void printLoanInformation(LoanContext& context) {
    Console& console = context.console;
    HighlightMenu menu(columnOfItems(
        {"PRINT PAYMENTS MADE FOR A YEAR", "PRINT ALL PAYMENTS MADE", "PRINT FUTURE PAYMENT SCHEDULE"}, kMenuRow,
        kColumn));
    int choice = menu.run(console, 1);
    int stateRecord = context.state.stateRecord;
    // Payments are records 1 to stateRecord - 1, so a state record of 1 means there are none. This
    // test must come before the reads of records[1] and the last payment below.
    if (choice > kSchedule || stateRecord <= 1) return;

    std::vector<LoanRecord> records = readLoanHistory(context.file, stateRecord);
    const LoanRecord& lastPayment = records[static_cast<std::size_t>(stateRecord) - 1];
    const std::string& name = context.loan.name;

    if (choice == kSchedule) {
        ScheduleStart start = scheduleStart(records, stateRecord, context.file.read(kHeaderRecord));
        // Tested before the report starts, so a refusal leaves nothing half printed.
        if (!scheduleEnds(start)) {
            refuseSchedule(console);
            return;
        }
        printScheduleReport(console, context.months, name, start);
        return;
    }

    // With state record 5 this is payments 1 to 4; the report also reads record 5 for the balance
    // after the last one.
    PaymentRange range{1, stateRecord - 1};
    std::int16_t firstYear = records[1].year;
    std::int16_t lastYear = lastPayment.year;
    // The question needs a span of years and a first year above 0. Otherwise, as when all payments
    // fall in one year, the whole range is printed unasked.
    if (choice == kPaymentsOfYear && lastYear > firstYear && firstYear > 0) {
        std::optional<int> year = askYear(console, firstYear, lastYear);
        if (!year) return;
        std::optional<PaymentRange> ofYear = paymentsOfYear(records, stateRecord, *year);
        // A year without payments has nothing to print.
        if (!ofYear) return;
        range = *ofYear;
    }
    printPaymentsReport(console, context.months, name, records, range.first, range.last);
}

}  // namespace pennywardston
