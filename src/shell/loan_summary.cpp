#include "shell/loan_summary.h"

#include <string>

#include "base/colours.h"
#include "base/picture_format.h"

namespace pennywardston {

namespace {

constexpr int kNameRow = 1;
constexpr ScreenPosition kKind{2, 32};

// The figures from row 4: labels at column 27, the balance from column 43, the others from 45.
constexpr int kFiguresRow = 4;
constexpr int kFigureLabelColumn = 27;
constexpr int kBalanceColumn = 43;
constexpr int kFigureColumn = 45;

// The last payment and the number of payments on rows 9 and 10, labels at column 24.
constexpr int kLastPaymentRow = 9;
constexpr int kHistoryLabelColumn = 24;
constexpr int kLastPaymentColumn = 41;
constexpr std::string_view kOneDigitDayMask = "##";
constexpr std::string_view kTwoDigitDayMask = "###";
constexpr int kPaymentCountColumn = 49;
constexpr std::string_view kPaymentCountMask = "###";

constexpr ScreenPosition kMenuHeading{14, 3};

// One row of the summary: a label, and further along the row its value with a line end.
struct SummaryRow {
    int row;
    int labelColumn;
    const char* label;
    int valueColumn;
    std::string value;
};

std::int16_t asInt16(int value) {
    if (value > 32767) return 32767;
    if (value < -32768) return -32768;
    return static_cast<std::int16_t>(value);
}

// Month name, day, comma and year of the reference date, its month-day split by integer division.
std::string lastPaymentText(const MonthTable& months, const LoanState& state) {
    const CalendarDate reference = state.referenceDate();
    const std::int16_t day = asInt16(reference.day);
    // Either mask leaves one blank between the month name and the day.
    return months.name(reference.month) + PictureFormat::format(day < 10 ? kOneDigitDayMask : kTwoDigitDayMask, day) +
           "," + PictureFormat::plainInteger(state.referenceYear);
}

}  // namespace

int summaryNameColumn(int length) {
    // Twice the column is 78 - length; an odd one lies halfway between two columns.
    int twice = 78 - length;
    int lower = twice >= 0 ? twice / 2 : (twice - 1) / 2;
    if (twice % 2 == 0) return lower;
    return lower % 2 == 0 ? lower : lower + 1;
}

void drawLoanSummary(Console& console, const MonthTable& months, const LoanEntry& loan, const LoanState& state) {
    console.setColour(colour::kBrightWhite);
    console.moveTo(kNameRow, summaryNameColumn(static_cast<int>(loan.trimmedName().size())));
    console.printLine(loan.name);

    console.setColour(colour::kGrey);
    console.moveTo(kKind);
    console.print(std::string(wordOf(loan.kind)) + " ");
    console.printLine("INTEREST");

    const SummaryRow rows[] = {
        {kFiguresRow, kFigureLabelColumn, "BALANCE", kBalanceColumn,
         PictureFormat::format(kSummaryBalanceMask, state.balance)},
        {kFiguresRow + 1, kFigureLabelColumn, "INTEREST RATE", kFigureColumn,
         PictureFormat::format(kSummaryRateMask, state.rate)},
        {kFiguresRow + 2, kFigureLabelColumn, "ESCROW", kFigureColumn, PictureFormat::format(kSummaryMoneyMask, state.escrow)},
        {kFiguresRow + 3, kFigureLabelColumn, "MINIMUM PAYMENT ", kFigureColumn,
         PictureFormat::format(kSummaryMoneyMask, state.minimumPayment)},
        {kLastPaymentRow, kHistoryLabelColumn, "LAST PAYMENT", kLastPaymentColumn, lastPaymentText(months, state)},
        {kLastPaymentRow + 1, kHistoryLabelColumn, "TOTAL PAYMENTS", kPaymentCountColumn,
         PictureFormat::format(kPaymentCountMask, asInt16(state.payments()))},
    };
    for (const SummaryRow& row : rows) {
        console.moveTo(row.row, row.labelColumn);
        console.print(row.label);
        console.moveTo(row.row, row.valueColumn);
        console.printLine(row.value);
    }

    console.setColour(colour::kBrightWhite);
    console.moveTo(kMenuHeading);
    console.print("LOAN MENU");
    console.setColour(colour::kGrey);
}

}  // namespace pennywardston
