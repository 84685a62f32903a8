/*
 * Turns statement rows into posted payment records, all in memory. Importer works on its own copy
 * of the loan's records: plan finds the record where the next payment goes, marks the rows that
 * payments already held account for, then posts the remaining rows one after another. Each posting
 * leaves the balance, escrow, rate and reference date that the next row is checked against, so the
 * rows must come in date order. The first row that breaks a rule throws StatementRefused and no
 * plan results. At the end the records are compared with a copy taken at the start to list what
 * changed.
 */
#include "tasks/payment_import.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "base/decimal_figure.h"
#include "base/plain_figure.h"
#include "base/written_date.h"
#include "base/written_figure.h"
#include "loan/month_table.h"
#include "ui/summary_masks.h"
#include "newloan/new_loan_form.h"
#include "payments/change_bounds.h"
#include "payments/change_interest_rate.h"
#include "payments/make_payment.h"
#include "payments/payment_date.h"
#include "payments/payment_posting.h"
#include "reports/report_figures.h"
#include "statements/statement_matching.h"
#include "ui/amount_entry.h"

namespace pennywardston {

namespace {

// Figures are compared as --export shows them.
constexpr std::string_view kMoneyMask = kPaymentsReportMasks.payment;
constexpr std::string_view kEscrowMask = kPaymentsReportMasks.escrow;
constexpr std::string_view kRateMask = kSummaryRateMask;

// Compares the shown text, not the floats, so two amounts that differ only past the mask's last
// decimal count as the same.
bool showSame(std::string_view mask, float a, float b) { return plainFigure(mask, a) == plainFigure(mask, b); }

std::string shownMoney(float amount) { return plainFigure(kMoneyMask, amount); }

// True when `cell` writes exactly the figure `value` shows as under `mask` ("1200", "1200.00" and
// "$1,200.00" for 1200.00), whatever field could type it.
bool sameAsShown(const std::string& cell, std::string_view mask, float value) {
    // Both sides are read as decimal figures and no float is made of the cell, so a cell too large
    // for an entry field can still match. A cell that is no figure gives false here and is left
    // for typedFigure to refuse.
    const std::optional<std::string> digits = figureDigits(cell, FigureUnit::Money);
    if (!digits) return false;
    const std::optional<DecimalFigure> written = DecimalFigure::read(*digits);
    const std::optional<DecimalFigure> shown = DecimalFigure::read(plainFigure(mask, value));
    return written && shown && *written == *shown;
}

// One figure of a row as typed digit by digit into the field of `use`.
struct TypedField {
    StatementField field;
    FigureUnit unit;
    AmountFieldUse use;
    const char* fieldText;  // "the payment field"
};

// The cell is dereferenced unchecked, so the caller must first make sure the row has one. The
// tests run from the form of the text to its size, so that each refusal names the rule that was
// broken.
float typedFigure(const StatementRow& row, const TypedField& typed) {
    const std::string& cell = *row.cell(typed.field);
    const std::string name = std::string(fieldName(typed.field)) + " " + quotedCell(cell);
    const std::optional<std::string> digits = figureDigits(cell, typed.unit);
    if (!digits) throw StatementRefused(row.line, name + (typed.unit == FigureUnit::Percent ? " is not a rate" : " is not an amount"));
    if (digits->starts_with('-'))
        throw StatementRefused(row.line, name + " is negative (" + typed.fieldText + " takes no sign)");
    const std::size_t point = digits->find('.');
    // For "12.345" the size is 6 and the point is at 2, which gives 6 - 2 - 1 = 3 decimals, one
    // too many for a money field of two. A figure without a point has none.
    const std::size_t decimals = point == std::string::npos ? 0 : digits->size() - point - 1;
    if (decimals > static_cast<std::size_t>(typed.use.decimals))
        throw StatementRefused(row.line, name + " has more than " + (typed.use.decimals == 2 ? "two" : "three") +
                                             " decimals");
    // Sign and decimals have passed by now, so a missing value is reported as a figure too large
    // for the field.
    const std::optional<double> value = typedValue(*digits, typed.use);
    if (!value)
        throw StatementRefused(row.line, name + " is more than " + typed.fieldText + " takes (" +
                                             largestTypedFigure(typed.use) + ")");
    return static_cast<float>(*value);
}

// The last date of the twelve calendar months that begin with the reference month.
CalendarDate lastDateTaken(const MonthTable& months, const CalendarDate& reference) {
    // The window ends in the month before the reference month, a year on: a reference of
    // 1989-03-15 gives February 1990. A January reference ends in December of its own year, so
    // there the year stays.
    const int month = reference.month == 1 ? kDecember : reference.month - 1;
    const int year = reference.month == 1 ? reference.year : reference.year + 1;
    return {month, paymentMonthLength(months, month, year), static_cast<std::int16_t>(year)};
}

// Serves for one call of plan, which moves the records out at its end.
class Importer {
public:
    Importer(std::vector<LoanRecord> records, LoanKind kind, std::string_view loanFileName)
        : records_(std::move(records)), kind_(kind), loanFileName_(loanFileName) {}

    ImportPlan plan(const std::vector<StatementRow>& rows) {
        // Posting overwrites records_ in place, so this copy is what the changes are found
        // against.
        const std::vector<LoanRecord> before = records_;
        const LoanRecord& header = records_.at(kHeaderRecord);
        stateRecord_ = firstStateRecord();
        // With three payments held, the state record is 4 and the reference is the date of record
        // 3. With none, the state record is 1 and the origination in the header is the reference.
        reference_ = stateRecord_ > 1 ? recordDate(record(stateRecord_ - 1)) : recordDate(header);
        afterPayment_ = stateRecord_ > 1;
        const int firstState = stateRecord_;

        ImportPlan plan;
        // Must run before the first post, because it reads stateRecord_ and reference_ as the loan
        // came in.
        const std::vector<bool> recorded = alreadyRecorded(rows);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (recorded[row]) {
                ++plan.alreadyRecorded;
                continue;
            }
            // The header's amount is the minimum payment, the same for every row, since an import
            // does not change it.
            post(rows[row], header.amount);
            plan.postedRows.push_back(row);
        }

        // The range takes in the final state record, which posting rewrites too: two payments
        // posted from state record 4 touch records 4, 5 and 6. A record whose bytes came out
        // unchanged is left out.
        for (int k = firstState; k <= stateRecord_; ++k)
            if (!record(k).sameBytes(before.at(static_cast<std::size_t>(k)))) plan.changes.emplace_back(k, record(k));
        // When no row is posted with the state record at 4, first is 4 and last is 3, so count()
        // gives 0.
        plan.firstPayment = firstState;
        plan.lastPayment = stateRecord_ - 1;
        plan.records = std::move(records_);
        return plan;
    }

private:
    LoanRecord& record(int k) { return records_.at(static_cast<std::size_t>(k)); }

    int firstStateRecord() const {
        // Payments fill the records from 1 without a gap, and the first one without a date is the
        // state record. The search ends at kLastPaymentRecord even if that one has a date.
        int k = 1;
        while (k < kLastPaymentRecord && records_.at(static_cast<std::size_t>(k)).monthDay != 0) ++k;
        return k;
    }

    // Which rows a payment the loan holds accounts for: dated no later than the window after the
    // last payment, matched with a payment of the same amount on their date or near it. Of the
    // others, one dated before the last payment is refused: the loan holds no such payment.
    std::vector<bool> alreadyRecorded(const std::vector<StatementRow>& rows) const {
        std::vector<bool> recorded(rows.size(), false);
        const int payments = stateRecord_ - 1;
        if (payments == 0) return recorded;
        const int lastDay = dayNumber(reference_);
        std::vector<std::size_t> candidates;
        std::vector<CalendarDate> candidateDates;
        std::vector<float> amounts;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            // Stopping here relies on the date order of the rows: all later ones lie past the
            // window too and are new.
            if (dayNumber(rows[row].date) > lastDay + kMatchWindowDays) break;
            candidates.push_back(row);
            candidateDates.push_back(rows[row].date);
            // A row whose payment is missing or cannot be typed is refused here, even if its date
            // would match a payment held.
            amounts.push_back(typedAmount(rows[row]));
        }
        std::vector<CalendarDate> paymentDates;
        for (int k = 1; k <= payments; ++k) paymentDates.push_back(recordDate(records_.at(static_cast<std::size_t>(k))));
        PairingRules rules;
        rules.mayPair = [&](std::size_t row, std::size_t payment) {
            // Payment indexes count from 0 and records from 1, hence the + 1. The row index counts
            // candidates, the order in which amounts was filled.
            return showSame(kMoneyMask, amounts[row], records_.at(payment + 1).amount);
        };
        const StatementMatch match = matchStatement(candidateDates, paymentDates, rules);
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            if (match.paymentOfRow[c]) {
                recorded[candidates[c]] = true;
                continue;
            }
            const StatementRow& row = rows[candidates[c]];
            // An unmatched row dated on the last payment's day or after it stays unmarked, and
            // plan posts it as a new payment.
            if (dayNumber(row.date) < lastDay)
                throw StatementRefused(row.line, "date " + isoDate(row.date) + " is before the last payment the loan holds (" +
                                                     isoDate(reference_) + "), and no payment of " +
                                                     shownMoney(amounts[c]) + " it holds is within " +
                                                     std::to_string(kMatchWindowDays) + " days of it");
        }
        return recorded;
    }

    void checkDate(const StatementRow& row) const {
        const std::string date = "date " + isoDate(row.date);
        const std::string before = afterPayment_ ? "the payment before it (" + isoDate(reference_) + ")"
                                                 : "the origination (" + isoDate(reference_) + ")";
        // A payment on the reference date itself passes. Earlier dates are refused first, so the
        // message below can speak of a date too late.
        if (dayNumber(row.date) < dayNumber(reference_)) throw StatementRefused(row.line, date + " is before " + before);
        if (!paymentDateCanBeTyped(months_, reference_, row.date))
            throw StatementRefused(row.line, date + " is more than twelve months after " + before +
                                                 "; MAKE A PAYMENT takes dates up to " +
                                                 isoDate(lastDateTaken(months_, reference_)));
    }

    // The row's payment as PAY EXTRA's field takes it typed.
    static float typedAmount(const StatementRow& row) {
        // amountOf quotes this cell without a check of its own and relies on this one having
        // passed.
        if (!row.cell(StatementField::Payment)) throw StatementRefused(row.line, "no payment");
        return typedFigure(row, {StatementField::Payment, FigureUnit::Money, extraPaymentField(), "the payment field"});
    }

    // The amount MAKE A PAYMENT would record for the row's payment.
    float amountOf(const StatementRow& row, float minimumPayment) const {
        const float typed = typedAmount(row);
        // Must come before the minimum test. A minimum stored as 812.344 shows as 812.34, and a
        // row of 812.34 would otherwise fall below it. Returning the stored float also keeps its
        // exact bytes in the record.
        if (showSame(kMoneyMask, typed, minimumPayment)) return minimumPayment;
        if (!extraPaymentTaken(typed, minimumPayment))
            throw StatementRefused(row.line, "payment " + quotedCell(*row.cell(StatementField::Payment)) +
                                                 " is below the minimum payment " + shownMoney(minimumPayment) +
                                                 " (lower it first with CHANGE MINIMUM PAYMENT)");
        return typed;
    }

    // Sets the row's escrow and rate on the state record where they differ from those in force.
    void changeTerms(const StatementRow& row, float minimumPayment) {
        LoanRecord& state = record(stateRecord_);
        std::optional<float> escrow;
        // Compared before it is typed, so an escrow in force that is too large for the field is
        // not refused when the statement repeats it.
        if (row.cell(StatementField::Escrow) && !sameAsShown(*row.cell(StatementField::Escrow), kEscrowMask, state.escrow)) {
            const float typed = typedFigure(row, {StatementField::Escrow, FigureUnit::Money, newLoanAmountField(NewLoanAmount::Escrow), "the escrow field"});
            if (!showSame(kEscrowMask, typed, state.escrow)) escrow = typed;
        }
        std::optional<float> rate;
        if (row.cell(StatementField::Rate)) {
            // Unlike the escrow, a rate is typed before it is compared, so one the field cannot
            // take is refused even if it is the rate in force.
            const float typed = typedFigure(row, {StatementField::Rate, FigureUnit::Percent, newRateField(), "the rate field"});
            if (!showSame(kRateMask, typed, state.rate)) {
                // CHANGE INTEREST RATE may come before CHANGE ESCROW or after it.
                const float boundBefore = rateBound(minimumPayment, state.escrow, state.balance);
                // Without a new escrow both bounds are the same. With one, the rate is refused
                // only when it is above both.
                const float boundAfter = rateBound(minimumPayment, escrow.value_or(state.escrow), state.balance);
                if (!rateTaken(typed, boundBefore) && !rateTaken(typed, boundAfter))
                    throw StatementRefused(row.line, "rate " + quotedCell(*row.cell(StatementField::Rate)) + " is above " +
                                                         shownRateBound(std::max(boundBefore, boundAfter)) +
                                                         ", the highest CHANGE INTEREST RATE takes at this balance, "
                                                         "minimum payment and escrow (raise the minimum payment first "
                                                         "with CHANGE MINIMUM PAYMENT)");
                rate = typed;
            }
        }
        // Set last, because boundBefore needs the old escrow. The test is for presence, not value,
        // so a new escrow of zero is set as well.
        if (escrow) state.escrow = *escrow;
        if (rate) state.rate = *rate;
    }

    void post(const StatementRow& row, float minimumPayment) {
        if (!hasRoomForPayment(stateRecord_))
            throw StatementRefused(row.line, "no room for this payment in " + std::string(loanFileName_) +
                                                 " (a loan file holds at most " + std::to_string(kMostPayments) +
                                                 " payments)");
        checkDate(row);
        const float amount = amountOf(row, minimumPayment);
        // The new terms must be on the state record before postedPayment reads it, so that they
        // already hold for this payment.
        changeTerms(row, minimumPayment);

        // The days are counted from reference_, which must still be the date of the payment before
        // this one, or of the origination.
        const PaymentEntry entry{composeMonthDay(row.date.month, row.date.day), row.date.year, amount,
                                 dayCount(months_, reference_, row.date)};
        const PostedPayment posted = postedPayment(record(stateRecord_), kind_, entry);
        // Tested before the results are stored, so an infinite or not-a-number figure does not
        // reach the payment or the next state.
        if (!std::isfinite(posted.interest) || !std::isfinite(posted.nextState.balance))
            throw StatementRefused(row.line, "the balance after this payment is no amount (the loan's figures are too "
                                             "large for the arithmetic)");
        // The payment takes the place of the state it was worked out from, and the new state goes
        // one record on: state record 4 becomes payment 4, and 5 holds the state for the next row.
        record(stateRecord_) = posted.payment;
        record(stateRecord_ + 1) = posted.nextState;
        ++stateRecord_;
        reference_ = row.date;
        afterPayment_ = true;
    }

    std::vector<LoanRecord> records_;
    LoanKind kind_;
    // A view, so the caller's text must outlive the Importer.
    std::string_view loanFileName_;
    MonthTable months_;
    // The record with the balance, escrow and rate in force, and the number the next payment will
    // take. It moves together with reference_.
    int stateRecord_ = 1;
    CalendarDate reference_;
    // Chooses only the wording of a date refusal: the payment before, or the origination.
    bool afterPayment_ = false;
};

}  // namespace

ImportPlan planImport(std::vector<LoanRecord> records, LoanKind kind, const std::vector<StatementRow>& rows,
                      std::string_view loanFileName) {
    return Importer(std::move(records), kind, loanFileName).plan(rows);
}

}  // namespace pennywardston
