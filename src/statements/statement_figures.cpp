/*
 * Reads a lender's row into exact decimal figures and words each one that disagrees with the cell
 * the program writes for the same payment. A cell that is no amount refuses the row before any
 * comparison starts. Both steps walk kComparedFigures by index, so slot i of a RowFigures belongs
 * to entry i of that table.
 */
#include "statements/statement_figures.h"

#include "base/written_figure.h"

namespace pennywardston {

RowFigures figuresOf(const StatementRow& row) {
    RowFigures figures;
    for (std::size_t i = 0; i < kComparedFigures.size(); ++i) {
        const std::optional<std::string>& cell = row.cell(kComparedFigures[i].field);
        // A figure the row does not give leaves its slot empty, and figureDifferences passes over
        // it.
        if (!cell) continue;
        const std::optional<std::string> digits = figureDigits(*cell, FigureUnit::Money);
        figures[i] = digits ? DecimalFigure::read(*digits) : std::nullopt;
        if (!figures[i])
            throw StatementRefused(row.line, std::string(fieldName(kComparedFigures[i].field)) + " " + quotedCell(*cell) +
                                                 " is not an amount");
    }
    return figures;
}

// Only the plus is added here; a negative figure brings its own minus from shown().
std::string signedFigure(const DecimalFigure& difference) { return (difference.positive() ? "+" : "") + difference.shown(); }

std::vector<FigureDifference> figureDifferences(const RowFigures& lender, const ShownRow& ours) {
    std::vector<FigureDifference> differences;
    for (std::size_t i = 0; i < kComparedFigures.size(); ++i) {
        if (!lender[i]) continue;
        const StatementField field = kComparedFigures[i].field;
        const std::string name(fieldName(field));
        const std::string& oursText = ours.*kComparedFigures[i].ours;
        const std::optional<DecimalFigure> oursFigure = DecimalFigure::read(oursText);
        if (!oursFigure) {
            // Wider than any lender's figure can be: it differs, by more than can be shown.
            differences.push_back({field, name + ": lender " + lender[i]->shown() + ", ours " + oursText +
                                              ", difference too large to show"});
            continue;
        }
        // Lender minus ours, so a plus means the lender's figure is the higher: 50.00 against
        // 52.50 gives -2.50.
        const DecimalFigure difference = *lender[i] - *oursFigure;
        if (difference.beyondHalfACent())
            differences.push_back({field, name + ": lender " + lender[i]->shown() + ", ours " + oursFigure->shown() +
                                              ", difference " + signedFigure(difference)});
    }
    return differences;
}

}  // namespace pennywardston
