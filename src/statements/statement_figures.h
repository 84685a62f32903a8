// A lender's figures of one statement row held against the ones the program shows for a
// payment: the payment, principal, interest, escrow and balance, each read exactly from the
// lender's cell and held against the cell --export writes for the payment (reports/report_csv.h).
// Two differ when their digits differ by more than half a cent. The reconciliation and the
// import's check of the lender's figures say each difference in the same words. Pure.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/decimal_figure.h"
#include "reports/report_csv.h"
#include "statements/lender_statement.h"

namespace pennywardston {

// A figure of a statement and the cell --export writes for it.
struct ComparedFigure {
    StatementField field;
    std::string ShownRow::*ours;
};
inline constexpr std::array<ComparedFigure, 5> kComparedFigures = {{
    {StatementField::Payment, &ShownRow::payment},
    {StatementField::Principal, &ShownRow::principal},
    {StatementField::Interest, &ShownRow::interest},
    {StatementField::Escrow, &ShownRow::escrow},
    {StatementField::Balance, &ShownRow::balance},
}};
inline constexpr std::size_t kBalanceFigure = 4;
static_assert(kComparedFigures[kBalanceFigure].field == StatementField::Balance);

// The lender's figures of one row, read exactly; none where the row gives none.
using RowFigures = std::array<std::optional<DecimalFigure>, kComparedFigures.size()>;

// Throws StatementRefused naming the line and the cell that is not an amount.
RowFigures figuresOf(const StatementRow& row);

struct FigureDifference {
    StatementField field;
    // "interest: lender 723.41, ours 723.40, difference +0.01"
    std::string text;
};

// Every figure of `lender` that differs from `ours`, in the order of kComparedFigures.
std::vector<FigureDifference> figureDifferences(const RowFigures& lender, const ShownRow& ours);

// "+0.01", "-2.50".
std::string signedFigure(const DecimalFigure& difference);

}  // namespace pennywardston
