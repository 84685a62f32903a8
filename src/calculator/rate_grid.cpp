/*
 * Builds, draws and prints a table of payments, up to 17 rates by five lengths, from a setup the
 * caller has filled in. The constructor derives the rows from the main rate and the increment;
 * after that neither setup nor rows change, and the mode lives in run() and is passed down. draw()
 * and print() both take their contents from cell(), which computes a payment when asked, so paper
 * and screen show the same figures.
 */
#include "calculator/rate_grid.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "base/colours.h"
#include "base/picture_format.h"
#include "console/printer_job.h"

namespace pennywardston {

namespace {

constexpr int kRowCount = 17;
constexpr int kTitleRow = 1;
constexpr ScreenPosition kYearsHeading{3, 40};
constexpr int kHeaderRow = 4;
constexpr int kFirstGridRow = 6;
constexpr ScreenPosition kRateHeading{14, 1};
constexpr int kRateLabelColumn = 9;
constexpr ScreenPosition kPrompt{24, 1};
constexpr char kPromptText[] = "<P> FOR PRINTOUT                                        <S> TO SWITCH MODES";
constexpr char kPaymentMask[] = "#####.##";
constexpr char kDifferenceMask[] = "+####.##";
constexpr char kRateMask[] = "##.###";
constexpr char kScreenStars[] = "   *****";
constexpr char kPrintedStars[] = "  ***** ";

// Cells are 8 wide and 12 apart: column 2 has its cell at 43 to 50 and its three-place header at
// 46 to 48.
int headerColumn(int column) { return 22 + 12 * column; }
int cellColumn(int column) { return 19 + 12 * column; }

std::string rateLabel(float rate) { return rate > 0.0f ? PictureFormat::format(kRateMask, rate) : "NO RATE"; }

}  // namespace

// A main rate of 7.5 with an increment of 0.25 runs from 5.5 to 9.5, and 7.5 is the ninth row, on
// screen row 14. The increment must not be 0, as the place is found by dividing by it.
std::vector<GridRow> gridRows(float mainRate, float increment) {
    const Extended rate = mainRate;
    const Extended step = increment;
    const Extended eight = 8.0f;
    const auto first = static_cast<float>(rate - eight * step);
    // The extra 0.0003 keeps the last row when the repeated single additions drift slightly above
    // R + 8S.
    const auto limit = static_cast<float>(rate + eight * step + static_cast<Extended>(0.0003f));
    std::vector<GridRow> rows;
    for (float r = first; r <= limit && static_cast<int>(rows.size()) < kRowCount; r += increment) {
        GridRow row;
        row.rate = r;
        // The row follows from the rate, not from the count, so the rows stand where the rates
        // put them; a damaged rate that gives no such place keeps the count's place.
        Extended place = floorl((static_cast<Extended>(r) - (rate - eight * step)) / step +
                                static_cast<Extended>(0.01f));
        int index = static_cast<int>(rows.size());
        // The 0.01 added before rounding down turns a quotient such as 7.995 into place 8 instead
        // of 7. A place that is not a number fails both tests and keeps the count.
        if (place >= 0.0L && place < static_cast<Extended>(kRowCount)) index = static_cast<int>(place);
        row.screenRow = kFirstGridRow + index;
        row.main = fabsl(static_cast<Extended>(r) - rate) <= static_cast<Extended>(0.0003f);
        rows.push_back(row);
    }
    return rows;
}

// Keeps the columns left of the main one positive from 3 years up: 3 gives 1 to 5, 8 gives 4 to
// 12, 15 gives 5 to 25.
int lengthStep(int years) {
    if (years <= 7) return 1;
    if (years <= 14) return 2;
    return 5;
}

// rows_ is worked out from setup_, not from the moved-from parameter, so setup_ must stay declared
// before rows_ in the class.
RateGrid::RateGrid(RateGridSetup setup)
    : setup_(std::move(setup)), rows_(gridRows(setup_.mainRate, setup_.increment)) {}

float RateGrid::payment(const GridRow& row, int column) const {
    return levelPayment(row.rate, setup_.columns[static_cast<std::size_t>(column)].months, setup_.amount);
}

GridCell RateGrid::cell(const GridRow& row, int column, Mode mode) const {
    // Written as a negated test so that a rate that is not a number also gets stars; payment()
    // makes no such check itself.
    if (!(row.rate > 0.0f) || !setup_.columns[static_cast<std::size_t>(column)].hasPayments)
        return {kScreenStars, kPrintedStars, colour::kGrey};
    const float p = payment(row, column);
    const bool mainColumn = column == kMainColumn;
    const bool centre = row.main && mainColumn;
    // The centre cell shows a payment in difference mode too, in white among the coloured
    // differences. Escrow is added for display here: a payment of 600.00 with an escrow of 50.00
    // shows as 650.00.
    if (mode == Mode::Payment || centre) {
        auto shown = static_cast<float>(static_cast<Extended>(p) + static_cast<Extended>(setup_.escrow));
        std::string text = PictureFormat::format(kPaymentMask, shown);
        int shownColour = colour::kLightBlue;
        if (mode == Mode::Difference) shownColour = colour::kBrightWhite;
        else if (centre) shownColour = colour::kYellow;
        else if (row.main || mainColumn) shownColour = colour::kBrightWhite;
        return {text, text, shownColour};
    }
    // Escrow is left out of both sides: 650.25 against a base of 600.00 shows as +50.25 in red,
    // and a payment equal to the base is drawn green.
    auto difference = static_cast<float>(static_cast<Extended>(p) - static_cast<Extended>(setup_.basePayment));
    std::string text = PictureFormat::format(kDifferenceMask, difference);
    return {text, text, p > setup_.basePayment ? colour::kLightRed : colour::kLightGreen};
}

void RateGrid::draw(Console& console, Mode mode) const {
    console.clearScreen();
    console.setColour(colour::kBrightWhite);
    console.moveTo(kTitleRow, setup_.titleColumn);
    console.printLine(setup_.title);
    console.moveTo(kYearsHeading);
    console.printLine("YEARS");
    console.moveTo(kRateHeading);
    console.printLine("RATE");

    for (int k = 0; k < 5; ++k) {
        console.moveTo(kHeaderRow, headerColumn(k));
        console.printLine(setup_.columns[static_cast<std::size_t>(k)].screenHeader);
    }
    for (const GridRow& row : rows_) {
        console.moveTo(row.screenRow, kRateLabelColumn);
        console.printLine(rateLabel(row.rate));
    }
    for (int k = 0; k < 5; ++k) {
        for (const GridRow& row : rows_) {
            GridCell shown = cell(row, k, mode);
            console.setColour(shown.colour);
            console.moveTo(row.screenRow, cellColumn(k));
            console.printLine(shown.screenText);
        }
    }
    console.setColour(colour::kGrey);
    console.moveTo(kPrompt);
    console.print(kPromptText);
}

void RateGrid::print(Console& console, Mode mode) const {
    PrinterJob job(console);
    for (const PrintedLine& line : setup_.printedTitle) {
        console.printerBlanks(line.blanks);
        console.printerPrintLine(line.text);
    }
    console.printerPrintLine();
    console.printerPrintLine();
    console.printerBlanks(38);
    console.printerPrintLine("YEARS");
    console.printerPrintLine();

    console.printerBlanks(setup_.printedHeaderIndent);
    for (const GridColumn& column : setup_.columns) {
        console.printerPrint(column.printedHeader);
        if (column.printedHeaderBlanks > 0) console.printerBlanks(column.printedHeaderBlanks);
    }
    console.printerPrintLine();

    for (const GridRow& row : rows_) {
        // Both branches fill nine places, so the rates line up whether or not the row carries the
        // word.
        if (row.main) console.printerPrint("  RATE   ");
        else console.printerBlanks(9);
        console.printerPrint(rateLabel(row.rate));
        for (int k = 0; k < 5; ++k) {
            console.printerBlanks(4);
            console.printerPrint(cell(row, k, mode).printedText);
        }
        console.printerPrintLine();
    }
    console.printerEject();
    job.finish();
}

void RateGrid::run(Console& console) const {
    Mode mode = Mode::Payment;
    for (;;) {
        draw(console, mode);
        // An arrow that leaves the grid is taken whole: its scan code must not type into a later field.
        int key = std::toupper(static_cast<unsigned char>(console.waitAnyKey()));
        if (key == 'P') {
            print(console, mode);
        } else if (key == 'S') {
            mode = mode == Mode::Payment ? Mode::Difference : Mode::Payment;
        } else {
            return;
        }
    }
}

}  // namespace pennywardston
