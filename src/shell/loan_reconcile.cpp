/*
 * Compares a lender's CSV statement with a loan's recorded payments and reports the differences by
 * date, closing with a summary line. The statement is read and its figures converted before the
 * loan is checked, so a bad statement is refused first. Rows are then matched with payments by
 * date, matched pairs are compared figure by figure, and whatever is left alone on either side is
 * noted. Rows and figures share one index, payment cells and dates another, both from 0. The
 * collected findings decide the printed order, the summary's first difference and the exit status.
 */
#include "shell/loan_reconcile.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/decimal_figure.h"
#include "base/standard_error.h"
#include "base/written_date.h"
#include "base/written_figure.h"
#include "loan/loan_check.h"
#include "reports/report_csv.h"
#include "shell/lender_statement.h"
#include "shell/loan_lookup.h"
#include "shell/named_loan.h"
#include "shell/statement_matching.h"

namespace pennywardston {

namespace {

// Kept apart from 0 and 1, which a finished comparison returns without and with findings.
constexpr int kUnreadableFile = 2;

// A figure of a statement and the cell --export writes for it.
struct ComparedFigure {
    StatementField field;
    // A pointer to member, so that one loop can pick the right cell of a payment for each field.
    std::string ShownRow::*ours;
};
// The position in this table is also the index into RowFigures, and differences of one row are
// noted in this order.
constexpr std::array<ComparedFigure, 5> kCompared = {{
    {StatementField::Payment, &ShownRow::payment},
    {StatementField::Principal, &ShownRow::principal},
    {StatementField::Interest, &ShownRow::interest},
    {StatementField::Escrow, &ShownRow::escrow},
    {StatementField::Balance, &ShownRow::balance},
}};
// Lets the summary pick the balance out of RowFigures; the assertion below stops the build if the
// table is reordered without changing this.
constexpr std::size_t kBalanceFigure = 4;
static_assert(kCompared[kBalanceFigure].field == StatementField::Balance);

TaskResult refused(int status, const std::string& why) {
    TaskResult result;
    result.exitStatus = status;
    result.standardError = standardErrorLine(why);
    return result;
}

// The lender's figures of one row, read exactly; none where the row gives none.
using RowFigures = std::array<std::optional<DecimalFigure>, kCompared.size()>;

// A missing cell stays empty and is skipped in the comparison. A cell that is there but cannot be
// read as money throws with the row's line number, which refuses the whole statement.
RowFigures figuresOf(const StatementRow& row) {
    RowFigures figures;
    for (std::size_t i = 0; i < kCompared.size(); ++i) {
        const std::optional<std::string>& cell = row.cell(kCompared[i].field);
        if (!cell) continue;
        const std::optional<std::string> digits = figureDigits(*cell, FigureUnit::Money);
        figures[i] = digits ? DecimalFigure::read(*digits) : std::nullopt;
        if (!figures[i])
            throw StatementRefused(row.line, std::string(fieldName(kCompared[i].field)) + " " + quotedCell(*cell) +
                                                 " is not an amount");
    }
    return figures;
}

// Differences are the lender's figure minus ours, so a plus means the lender's is larger.
std::string signedText(const DecimalFigure& difference) { return (difference.positive() ? "+" : "") + difference.shown(); }

// Only exactly 1 takes the singular: 1 gives "1 day", 0 gives "0 days".
std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// One line of the report, and where it sorts.
struct Finding {
    // The statement row's date, or the payment's own date when no row matched it.
    CalendarDate date;
    std::string what;  // "interest", "date", ... for the summary's first difference
    std::string line;
};

// Made for a single report: findings_ is filled and not cleared, so a second call would list
// everything twice. The rows are held by reference and must outlive the object, and figures needs
// one entry for each row.
class Reconciliation {
public:
    Reconciliation(const std::vector<StatementRow>& rows, std::vector<RowFigures> figures,
                   const std::vector<LoanRecord>& records, int payments)
        : rows_(rows), figures_(std::move(figures)) {
        // Record 0 is not a payment and is passed over. Payment k lands at index k - 1 of both
        // cells_ and dates_, so messages take the number from the cell and not from the index.
        for (int k = 1; k <= payments; ++k) {
            cells_.push_back(shownPayment(records, k));
            dates_.push_back(recordDate(records.at(static_cast<std::size_t>(k))));
        }
    }

    TaskResult report(const std::string& loanFileName, std::string_view fileName) {
        std::vector<CalendarDate> rowDates;
        for (const StatementRow& row : rows_) rowDates.push_back(row.date);
        const StatementMatch match = matchStatement(rowDates, dates_);

        std::size_t agreeing = 0;
        std::optional<std::size_t> lastMatched;
        for (std::size_t row = 0; row < rows_.size(); ++row) {
            const std::optional<std::size_t> payment = match.paymentOfRow[row];
            // Such a row still counts in the summary's total of rows but can never be among those
            // that agree.
            if (!payment) {
                note(rows_[row].date, "no recorded payment", "line " + std::to_string(rows_[row].line) + ": no recorded payment");
                continue;
            }
            if (compare(row, *payment)) ++agreeing;
            // Keeps the highest payment index whatever order the matches come in: 3, 5, 4 leaves
            // 5. The summary quotes the balance after this payment.
            if (!lastMatched || *payment > *lastMatched) lastMatched = *payment;
        }
        for (std::size_t payment = 0; payment < dates_.size(); ++payment)
            if (!match.paymentMatched[payment])
                note(dates_[payment], "no statement row", "payment " + std::to_string(cells_[payment].number) + ": no statement row");

        // A stable sort keeps findings of one date in the order they were noted: statement rows
        // first, each with its date before its figures, then payments without a row. It must come
        // before the summary, which takes the front finding as the first difference.
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const Finding& a, const Finding& b) { return dayNumber(a.date) < dayNumber(b.date); });
        TaskResult result;
        for (const Finding& finding : findings_) result.standardOutput += finding.line + "\n";
        result.standardOutput += summary(loanFileName, fileName, match, agreeing, lastMatched) + "\n";
        result.exitStatus = findings_.empty() ? 0 : 1;
        return result;
    }

private:
    void note(const CalendarDate& date, std::string what, const std::string& text) {
        // The line starts with the same date it is sorted by.
        findings_.push_back({date, std::move(what), isoDate(date) + " " + text});
    }

    // Notes every difference of row `row` from payment `payment`; true when there is none.
    bool compare(std::size_t row, std::size_t payment) {
        // Comparing the count before and after spares each branch below from keeping a flag.
        const std::size_t before = findings_.size();
        const CalendarDate& date = rows_[row].date;
        // Positive when the lender's date is the later one. The sign is written separately from
        // the absolute count: lender on the 3rd and ours on the 5th gives "-2 days".
        if (const int days = dayNumber(date) - dayNumber(dates_[payment]); days != 0)
            note(date, "date", "date: lender " + isoDate(date) + ", ours " + isoDate(dates_[payment]) + ", difference " +
                                   (days > 0 ? "+" : "-") + counted(static_cast<std::size_t>(std::abs(days)), "day", "days"));
        for (std::size_t i = 0; i < kCompared.size(); ++i) {
            const std::optional<DecimalFigure>& lender = figures_[row][i];
            // A figure the statement does not give cannot differ, so a row with only a date and a
            // balance can still agree.
            if (!lender) continue;
            const std::string& oursText = cells_[payment].*kCompared[i].ours;
            const std::optional<DecimalFigure> ours = DecimalFigure::read(oursText);
            const std::string name(fieldName(kCompared[i].field));
            if (!ours) {
                // Wider than any lender's figure can be: it differs, by more than can be shown.
                note(date, name, name + ": lender " + lender->shown() + ", ours " + oursText + ", difference too large to show");
                continue;
            }
            const DecimalFigure difference = *lender - *ours;
            // This is the tolerance: a difference that does not pass this test leaves no finding,
            // and the row still counts as agreeing.
            if (difference.beyondHalfACent())
                note(date, name, name + ": lender " + lender->shown() + ", ours " + ours->shown() + ", difference " +
                                     signedText(difference));
        }
        return findings_.size() == before;
    }

    std::string summary(const std::string& loanFileName, std::string_view fileName, const StatementMatch& match,
                        std::size_t agreeing, std::optional<std::size_t> lastMatched) const {
        // With four rows, three agreeing and one unmatched, this begins "3 of 4 rows agree, 1 row
        // without a payment" after the two file names.
        std::string text = loanFileName + " against " + printableText(fileName) + ": " + std::to_string(agreeing) + " of " +
                           counted(rows_.size(), "row agrees", "rows agree");
        const auto rowsAlone = static_cast<std::size_t>(std::count(match.paymentOfRow.begin(), match.paymentOfRow.end(), std::nullopt));
        const auto paymentsAlone = static_cast<std::size_t>(std::count(match.paymentMatched.begin(), match.paymentMatched.end(), false));
        if (rowsAlone > 0) text += ", " + counted(rowsAlone, "row without a payment", "rows without a payment");
        if (paymentsAlone > 0) text += ", " + counted(paymentsAlone, "payment without a row", "payments without a row");
        text += findings_.empty() ? "; no difference"
                                  : "; first difference " + isoDate(findings_.front().date) + " " + findings_.front().what;
        // Must return here, since the lines below dereference lastMatched.
        if (!lastMatched) return text + "; no payment matched";
        text += "; balance after " + isoDate(dates_[*lastMatched]) + ": lender ";
        // lastMatched was taken from this same match table, so the search is bound to find a row
        // and the dereference below has a value.
        std::optional<std::size_t> row;
        for (std::size_t r = 0; r < rows_.size(); ++r)
            if (match.paymentOfRow[r] == lastMatched) row = r;
        const std::optional<DecimalFigure>& balance = figures_[*row][kBalanceFigure];
        return text + (balance ? balance->shown() : "not given") + ", ours " + cells_[*lastMatched].balance;
    }

    const std::vector<StatementRow>& rows_;
    std::vector<RowFigures> figures_;
    std::vector<ShownRow> cells_;
    std::vector<CalendarDate> dates_;
    std::vector<Finding> findings_;
};

}  // namespace

TaskResult reconcileLoan(const Folder& folder, std::string_view name, std::string_view fileName, std::string_view csv,
                         const ColumnNames& columns) {
    // The loan is settled before the statement is looked at, so an unknown or ambiguous name is
    // refused first.
    const NamedLoan named = findNamedLoan(folder, name);
    if (!named.loan) return refusedTask(named.refusal);
    const std::string loanFileName = named.loan->fileName();

    std::vector<StatementRow> rows;
    std::vector<RowFigures> figures;
    // All amounts are converted before any comparison, so one bad cell gives a refusal and not
    // half a report.
    try {
        rows = readStatement(csv, kReconcileFields, columns);
        for (const StatementRow& row : rows) figures.push_back(figuresOf(row));
    } catch (const StatementRefused& refusal) {
        return refused(kUnreadableFile, std::string(fileName) + ": " + refusal.what());
    }

    // Looked up by the file name found above, because the user may have given the loan's name
    // instead.
    const LoanLookup loan = checkedLoan(folder, loanFileName);
    if (loan.refusal) return *loan.refusal;
    // Both building the object and reporting stand inside the try, so damage found at either point
    // becomes a refusal; the output is returned only when the report is complete.
    try {
        Reconciliation reconciliation(rows, std::move(figures), loan.check.records, loan.check.payments);
        return reconciliation.report(loanFileName, fileName);
    } catch (const FigureNotMoney& damage) {
        return refusedTask(loanFileName + ": " + damage.what());
    }
}

}  // namespace pennywardston
