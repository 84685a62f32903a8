/*
 * Compares a lender's statement with the loan's recorded payments and returns a dated list of
 * differences, a summary line and a status. reconcileLoan finds the loan, reads the statement and
 * its figures, checks the loan file, and hands all of it to a Reconciliation built for one period.
 * The constructor keeps the rows and payments inside that period; report then pairs them, gathers
 * findings, sorts them and adds the summary. The findings alone decide a report's exit status,
 * while rows and payments left out are only counted in the summary.
 */
#include "tasks/loan_reconcile.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/standard_error.h"
#include "base/written_date.h"
#include "loan/loan_check.h"
#include "reports/report_csv.h"
#include "statements/lender_statement.h"
#include "tasks/loan_lookup.h"
#include "tasks/named_loan.h"
#include "statements/statement_figures.h"
#include "statements/statement_matching.h"

namespace pennywardston {

namespace {

constexpr int kUnreadableFile = 2;

TaskResult refused(int status, const std::string& why) {
    TaskResult result;
    result.exitStatus = status;
    result.standardError = standardErrorLine(why);
    return result;
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// One line of the report, and where it sorts.
struct Finding {
    // The lender's date for a finding about a row, the recorded date for a payment without a row.
    CalendarDate date;
    std::string what;  // "interest", "date", ... for the summary's first difference
    std::string line;
};

// The days the statement is held against, as day numbers, first and last included.
struct Period {
    // The defaults hold no day at all, since no number is both at least 0 and at most -1.
    int first = 0;
    int last = -1;
    bool given = false;  // by --from or --to

    bool holds(const CalendarDate& date) const { return dayNumber(date) >= first && dayNumber(date) <= last; }
    const char* outside() const { return given ? "outside the dates given" : "outside the statement's dates"; }
};

Period periodOf(const Statement& statement, const ReconcileOptions& options) {
    Period period;
    period.given = options.from || options.to;
    // The rows must be in date order, for the ends are taken from the first and the last. The
    // margin lets a payment recorded a few days outside the statement's own dates still be
    // matched.
    if (!statement.rows.empty()) {
        period.first = dayNumber(statement.rows.front().date) - kMatchWindowDays;
        period.last = dayNumber(statement.rows.back().date) + kMatchWindowDays;
    } else if (period.given) {
        // A statement without rows has no dates of its own, so the period starts wide and --from
        // or --to narrows it. With neither given it stays empty and every recorded payment counts
        // as outside.
        period.first = 0;
        period.last = dayNumber({kDecember, 31, 9999});
    }
    // Each option replaces its own end only, with no margin: on rows from 2019-05-15 to
    // 2020-03-15, --from 2019-06-01 alone starts the period that day and leaves its end
    // kMatchWindowDays after 2020-03-15.
    if (options.from) period.first = dayNumber(*options.from);
    if (options.to) period.last = dayNumber(*options.to);
    return period;
}

class Reconciliation {
public:
    // `figures` must hold one entry for each of statement.rows, in the same order. Filtering
    // renumbers both sides: afterwards a row index points into rows_ and figures_, a payment index
    // into cells_ and dates_, so each pair must grow together.
    Reconciliation(const Statement& statement, const std::vector<RowFigures>& figures, const std::vector<LoanRecord>& records,
                   int payments, const Period& period)
        : statement_(statement), period_(period) {
        for (std::size_t row = 0; row < statement.rows.size(); ++row) {
            if (!period.holds(statement.rows[row].date)) {
                ++rowsOutside_;
                continue;
            }
            rows_.push_back(&statement.rows[row]);
            figures_.push_back(figures[row]);
        }
        // The payments are records 1 to `payments`. When the first two fall outside the period,
        // cells_[0] is payment 3, so messages print the cell's number, not the index.
        for (int k = 1; k <= payments; ++k) {
            const CalendarDate date = recordDate(records.at(static_cast<std::size_t>(k)));
            if (!period.holds(date)) {
                ++paymentsOutside_;
                continue;
            }
            cells_.push_back(shownPayment(records, k));
            dates_.push_back(date);
        }
    }

    TaskResult report(const std::string& loanFileName, std::string_view fileName) {
        std::vector<CalendarDate> rowDates;
        for (const StatementRow* row : rows_) rowDates.push_back(row->date);
        PairingRules rules;
        // Counts differing figures with the same comparison that compare reports from, so pairing
        // and report judge a figure alike.
        rules.differences = [this](std::size_t row, std::size_t payment) {
            return static_cast<int>(figureDifferences(figures_[row], cells_[payment]).size());
        };
        const StatementMatch match = matchStatement(rowDates, dates_, rules);

        std::size_t agreeing = 0;
        std::optional<std::size_t> lastMatched;
        for (std::size_t row = 0; row < rows_.size(); ++row) {
            const std::optional<std::size_t> payment = match.paymentOfRow[row];
            if (!payment) {
                note(rows_[row]->date, "no recorded payment", "line " + std::to_string(rows_[row]->line) + ": no recorded payment");
                continue;
            }
            if (compare(row, *payment)) ++agreeing;
            // Keeps the highest payment index, whatever the order of the rows, so that the
            // summary's balance is the one after the latest matched payment.
            if (!lastMatched || *payment > *lastMatched) lastMatched = *payment;
        }
        for (std::size_t payment = 0; payment < dates_.size(); ++payment)
            if (!match.paymentMatched[payment])
                note(dates_[payment], "no statement row", "payment " + std::to_string(cells_[payment].number) + ": no statement row");

        // Must come before summary, which takes the front finding as the first difference. Being
        // stable, the sort keeps findings of one day as noted: a row's date before its figures,
        // and rows before unmatched payments.
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const Finding& a, const Finding& b) { return dayNumber(a.date) < dayNumber(b.date); });
        TaskResult result;
        for (const Finding& finding : findings_) result.standardOutput += finding.line + "\n";
        result.standardOutput += summary(loanFileName, fileName, match, agreeing, lastMatched) + "\n";
        result.standardError = notPaymentLines(fileName, statement_);
        result.exitStatus = findings_.empty() ? 0 : 1;
        return result;
    }

private:
    void note(const CalendarDate& date, std::string what, const std::string& text) {
        findings_.push_back({date, std::move(what), isoDate(date) + " " + text});
    }

    // Notes every difference of row `row` from payment `payment`; true when there is none.
    bool compare(std::size_t row, std::size_t payment) {
        const std::size_t before = findings_.size();
        const CalendarDate& date = rows_[row]->date;
        // Positive when the lender's date is the later one: 2019-06-14 against our 2019-06-15
        // reads "-1 day". The sign is written separately because counted takes an unsigned number.
        if (const int days = dayNumber(date) - dayNumber(dates_[payment]); days != 0)
            note(date, "date", "date: lender " + isoDate(date) + ", ours " + isoDate(dates_[payment]) + ", difference " +
                                   (days > 0 ? "+" : "-") + counted(static_cast<std::size_t>(std::abs(days)), "day", "days"));
        for (const FigureDifference& difference : figureDifferences(figures_[row], cells_[payment]))
            note(date, std::string(fieldName(difference.field)), difference.text);
        return findings_.size() == before;
    }

    std::string summary(const std::string& loanFileName, std::string_view fileName, const StatementMatch& match,
                        std::size_t agreeing, std::optional<std::size_t> lastMatched) const {
        std::string text = loanFileName + " against " + printableText(fileName) + ": " + std::to_string(agreeing) + " of " +
                           counted(rows_.size(), "row agrees", "rows agree");
        const auto rowsAlone = static_cast<std::size_t>(std::count(match.paymentOfRow.begin(), match.paymentOfRow.end(), std::nullopt));
        const auto paymentsAlone = static_cast<std::size_t>(std::count(match.paymentMatched.begin(), match.paymentMatched.end(), false));
        if (rowsAlone > 0) text += ", " + counted(rowsAlone, "row without a payment", "rows without a payment");
        if (paymentsAlone > 0) text += ", " + counted(paymentsAlone, "payment without a row", "payments without a row");
        if (paymentsOutside_ > 0) text += ", " + counted(paymentsOutside_, "payment ", "payments ") + period_.outside();
        if (rowsOutside_ > 0) text += ", " + counted(rowsOutside_, "row ", "rows ") + period_.outside();
        if (statement_.notPaymentCount > 0)
            text += ", " + counted(statement_.notPaymentCount, "row not a payment", "rows not payments");
        if (statement_.skippedCount > 0) text += ", " + counted(statement_.skippedCount, "row skipped", "rows skipped");
        text += findings_.empty() ? "; no difference"
                                  : "; first difference " + isoDate(findings_.front().date) + " " + findings_.front().what;
        if (!lastMatched) return text + "; no payment matched";
        text += "; balance after " + isoDate(dates_[*lastMatched]) + ": lender ";
        // The search cannot come up empty, since lastMatched was itself taken from paymentOfRow,
        // so reading *row below is sound. The row may still carry no balance, which is shown as
        // "not given".
        std::optional<std::size_t> row;
        for (std::size_t r = 0; r < rows_.size(); ++r)
            if (match.paymentOfRow[r] == lastMatched) row = r;
        const std::optional<DecimalFigure>& balance = figures_[*row][kBalanceFigure];
        return text + (balance ? balance->shown() : "not given") + ", ours " + cells_[*lastMatched].balance;
    }

    // Held by reference, and rows_ points into it, so the caller's statement must stay alive and
    // unchanged until report returns.
    const Statement& statement_;
    Period period_;
    std::vector<const StatementRow*> rows_;
    std::vector<RowFigures> figures_;
    std::vector<ShownRow> cells_;
    std::vector<CalendarDate> dates_;
    std::size_t rowsOutside_ = 0;
    std::size_t paymentsOutside_ = 0;
    std::vector<Finding> findings_;
};

}  // namespace

TaskResult reconcileLoan(const Folder& folder, std::string_view name, std::string_view fileName, std::string_view csv,
                         const ReconcileOptions& options) {
    const NamedLoan named = findNamedLoan(folder, name, {"--reconcile", options.typedFile, options.optionsAgain});
    if (!named.loan) return refusedName(named);
    const std::string loanFileName = named.loan->fileName();

    Statement statement;
    std::vector<RowFigures> figures;
    // Figures are worked for all rows before the period is applied, so a row outside the dates can
    // still refuse the file. Reading comes before the loan check, so an unreadable statement
    // answers 2 even when the loan file is damaged.
    try {
        statement = readStatement(csv, {kReconcileFields, options.columns, options.skips});
        for (const StatementRow& row : statement.rows) figures.push_back(figuresOf(row));
    } catch (const StatementRefused& refusal) {
        return refused(kUnreadableFile, std::string(fileName) + ": " + refusal.what());
    }

    const LoanLookup loan = checkedLoan(folder, loanFileName);
    if (loan.refusal) return *loan.refusal;
    // Covers both the constructor and report, so a FigureNotMoney from either gives a refusal with
    // status 1 in place of a partial report.
    try {
        Reconciliation reconciliation(statement, figures, loan.check.records, loan.check.payments,
                                      periodOf(statement, options));
        return reconciliation.report(loanFileName, fileName);
    } catch (const FigureNotMoney& damage) {
        return refusedTask(loanFileName + ": " + damage.what());
    }
}

}  // namespace pennywardston
