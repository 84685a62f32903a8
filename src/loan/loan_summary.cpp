/*
 * Paints the summary at fixed screen positions, from the entry and state handed in, without
 * reading the loan file. Each figure is a move followed by a print, and the colour set last stays
 * in force, so the function returns with grey selected.
 */
#include "loan/loan_summary.h"

#include "console/colours.h"
#include "console/picture_format.h"

namespace pennywardston {

namespace {

// Clamps instead of wrapping: 40000 becomes 32767, where a bare cast would give -25536.
std::int16_t asInt16(int value) {
    if (value > 32767) return 32767;
    if (value < -32768) return -32768;
    return static_cast<std::int16_t>(value);
}

}  // namespace

int summaryNameColumn(int length) {
    // Twice the column is 78 - length; an odd one lies halfway between two columns.
    int twice = 78 - length;
    // Division truncates toward zero, so a negative odd value needs the extra -1 to round down:
    // length 81 gives -3, and -4 / 2 is -2.
    int lower = twice >= 0 ? twice / 2 : (twice - 1) / 2;
    if (twice % 2 == 0) return lower;
    // Length 5 gives 73, halfway between 36 and 37, and takes 36; length 7 gives 71, between 35
    // and 36, and also takes 36.
    return lower % 2 == 0 ? lower : lower + 1;
}

void drawLoanSummary(Console& console, const MonthTable& months, const LoanEntry& loan, const LoanState& state) {
    console.setColour(colour::kBrightWhite);
    // Centred by the trimmed length although the stored name is printed, so its padding does not
    // pull the visible text to the left.
    console.moveTo(1, summaryNameColumn(static_cast<int>(loan.trimmedName().size())));
    console.printLine(loan.name);

    console.setColour(colour::kGrey);
    console.moveTo(2, 32);
    console.print(loan.isDaily() ? "DAILY " : "MONTHLY ");
    console.printLine("INTEREST");

    console.moveTo(4, 27);
    console.print("BALANCE");
    console.moveTo(4, 43);
    console.printLine(PictureFormat::format(kSummaryBalanceMask, state.balance));

    console.moveTo(5, 27);
    console.print("INTEREST RATE");
    console.moveTo(5, 45);
    console.printLine(PictureFormat::format(kSummaryRateMask, state.rate));

    console.moveTo(6, 27);
    console.print("ESCROW");
    console.moveTo(6, 45);
    console.printLine(PictureFormat::format("####.##", state.escrow));

    console.moveTo(7, 27);
    console.print("MINIMUM PAYMENT ");
    console.moveTo(7, 45);
    console.printLine(PictureFormat::format("####.##", state.minimumPayment));

    console.moveTo(9, 24);
    console.print("LAST PAYMENT");
    console.moveTo(9, 41);
    const CalendarDate reference = state.referenceDate();
    console.print(months.name(reference.month));
    auto day = asInt16(reference.day);
    // Either mask leaves one blank between the month name and the day.
    console.print(PictureFormat::format(day < 10 ? "##" : "###", day));
    console.print(",");
    console.printLine(PictureFormat::plainInteger(state.referenceYear));

    console.moveTo(10, 24);
    console.print("TOTAL PAYMENTS");
    console.moveTo(10, 49);
    console.printLine(PictureFormat::format("###", asInt16(state.payments())));

    console.setColour(colour::kBrightWhite);
    console.moveTo(14, 3);
    console.print("LOAN MENU");
    console.setColour(colour::kGrey);
}

}  // namespace pennywardston
