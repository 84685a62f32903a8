// RateGrid: the table of level monthly payments over 17 interest rates (rows) around a main rate
// and five loan terms (columns), shown in payment mode or difference mode and printed on request.
//
// One mechanism for both calculator tables. Each table configures it: the amount the payments
// pay off, its five columns (a length in years, or a real number of months), the escrow added to
// every payment shown, the base payment that difference mode compares with, and its title lines.
// Column 2 is the main column; the row whose rate is the main rate is the main row. Rows and
// columns without a meaningful loan (rate or length not above 0) are never computed. The grid
// only draws, takes the prompt's keys and prints; it reads and writes no file.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/colours.h"
#include "console/console.h"
#include "loan/loan_arithmetic.h"

namespace pennywardston {

struct GridRow {
    float rate = 0.0f;   // annual percent
    int screenRow = 0;   // 6 to 22; the main row lands on 14
    bool main = false;   // within 0.0003 of the main rate
};

// The row rates: from R - 8S (a single) up by S, added in single precision, while not above the
// single R + 8S + 0.0003. At most 17 rows, so a damaged rate that S cannot move still ends.
std::vector<GridRow> gridRows(float mainRate, float increment);

// Years between neighbouring columns around a main length in years: 1, 2 or 5.
int lengthStep(int years);

struct GridColumn {
    bool hasPayments = false;   // false for a length of 0 or less: "NONE" and star cells
    Extended months = 0.0L;     // the exponent of the payment formula: 12 y, or the real term
    std::string screenHeader;   // printed at row 4 above the column
    // The column's part of the printed header line: text, then that many blanks.
    std::string printedHeader;
    int printedHeaderBlanks = 0;
};

// A run of printer blanks followed by a text and a line end.
struct PrintedLine {
    int blanks = 0;
    std::string text;
};

struct RateGridSetup {
    double amount = 0.0;       // what the payments pay off
    float mainRate = 0.0f;
    float increment = 0.0f;
    float escrow = 0.0f;       // added to every payment shown
    float basePayment = 0.0f;  // what difference mode compares with (escrow not included)
    std::array<GridColumn, 5> columns;
    int titleColumn = 1;       // the title stands on row 1
    std::string title;
    std::vector<PrintedLine> printedTitle;  // the lines above the two empty lines
    int printedHeaderIndent = 0;            // blanks before the first printed column header
};

struct GridCell {
    std::string screenText;
    std::string printedText;
    int colour = colour::kGrey;
};

class RateGrid {
public:
    enum class Mode { Payment, Difference };
    static constexpr int kMainColumn = 2;

    explicit RateGrid(RateGridSetup setup);

    const std::vector<GridRow>& rows() const { return rows_; }
    const RateGridSetup& setup() const { return setup_; }

    // The payment (escrow not included) of a row in a column, as a single.
    float payment(const GridRow& row, int column) const;
    GridCell cell(const GridRow& row, int column, Mode mode) const;

    void draw(Console& console, Mode mode) const;
    void print(Console& console, Mode mode) const;

    // Shows the grid in payment mode; "P" prints and shows it again, "S" switches the mode, and
    // any other key (Esc, Enter and arrows included) returns.
    void run(Console& console) const;

private:
    RateGridSetup setup_;
    std::vector<GridRow> rows_;
};

}  // namespace pennywardston
