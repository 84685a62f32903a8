/*
 * Works out, for each day from DATE through DATE2, the amount that pays the loan off, and returns
 * the rows as one CSV text. loanPayoff looks the loan up, builds a PayoffTable over the checked
 * records, has the table test the loan and both dates, and only then asks it for a row per day.
 * Each row starts from the same unchanged loan state, so it stands for a payoff made on that day
 * instead of the others, not after them. Remarks gather in one PayoffNotes across the rows and go
 * to standard error at the end.
 */
#include "tasks/loan_payoff.h"

#include <optional>
#include <string>
#include <vector>

#include "base/calendar.h"
#include "base/plain_figure.h"
#include "base/standard_error.h"
#include "base/written_date.h"
#include "loan/loan_arithmetic.h"
#include "loan/month_table.h"
#include "payments/make_payment.h"
#include "payments/payment_date.h"
#include "payments/payment_posting.h"
#include "payments/payoff_amount.h"
#include "reports/report_figures.h"
#include "tasks/loan_lookup.h"
#include "ui/amount_entry.h"
#include "ui/summary_masks.h"

namespace pennywardston {

namespace {

constexpr char kHeader[] = "date,payoff,balance,interest,escrow,per_diem\r\n";
constexpr char kLineEnd[] = "\r\n";

// A refusal of what the command line was given: status 2.
TaskResult refusedArgument(const std::string& why) {
    TaskResult result;
    result.exitStatus = 2;
    result.standardError = standardErrorLine(why);
    return result;
}

// The last day the payment screen takes after `reference`: the end of the twelfth calendar month
// from the reference month on.
CalendarDate lastDayTaken(const MonthTable& months, const CalendarDate& reference) {
    CalendarDate last;
    // The reference month counts as the first of the twelve, so the last is the month before it:
    // 2024-03-15 gives February 2025, while January 2024 gives December of the same year. The
    // result only words the refusal; paymentDateCanBeTyped makes the decision.
    last.month = reference.month == 1 ? kDecember : reference.month - 1;
    last.year = static_cast<std::int16_t>(reference.month == 1 ? reference.year : reference.year + 1);
    last.day = paymentMonthLength(months, last.month, last.year);
    return last;
}

// The most the payment field takes, as it is typed: "99999.99".
std::string largestTyped() { return largestTypedFigure(extraPaymentField()); }

// What the payment screen would make of a table's amounts, each told once, for its first day.
struct PayoffNotes {
    // An empty text means the remark has not been made yet, which is how row keeps the first one
    // and passes over later ones.
    std::string aboveField;
    std::string belowMinimum;
    std::string centOver;

    // The order is fixed by the kind of remark, not by the day each was made for; with none set
    // the text is empty.
    std::string lines() const {
        std::string text;
        for (const std::string* note : {&aboveField, &belowMinimum, &centOver})
            if (!note->empty()) text += standardErrorLine(*note);
        return text;
    }
};

class PayoffTable {
public:
    // The table keeps a reference to the lookup's records, so the lookup must outlive it. The
    // initialisers run in the order the members are declared, and reference_ needs records_,
    // stateRecord_ and header_ before it. The record before the state record is the last payment:
    // with a state record of 4 the days count from record 3, and with 1 there is no payment, so
    // they count from the header's date.
    explicit PayoffTable(const LoanLookup& lookup)
        : file_(lookup.loan.fileName()),
          kind_(lookup.loan.kind),
          records_(lookup.check.records),
          stateRecord_(lookup.check.stateRecord()),
          state_(records_.at(static_cast<std::size_t>(stateRecord_))),
          header_(records_.at(static_cast<std::size_t>(kHeaderRecord))),
          reference_(recordDate(stateRecord_ > 1 ? records_.at(static_cast<std::size_t>(stateRecord_ - 1)) : header_)) {}

    // A refusal of the loan as it stands (status 1), or of a date of the table (status 2).
    std::optional<TaskResult> refusal(const CalendarDate& first, const CalendarDate& last) const {
        // The loan's own state is tested before the dates, so a full file or a paid-off loan
        // answers with status 1 even when the dates are wrong too.
        if (!hasRoomForPayment(stateRecord_))
            return refusedTask(file_ + ": the file is full (" + std::to_string(kMostPayments) +
                               " payments); the payment screen takes no more");
        if (!balanceShownAboveZero(state_.balance))
            return refusedTask(file_ + ": the balance is already " + plainFigure(kSummaryBalanceMask, state_.balance) +
                               "; there is nothing to pay off");
        // This test is also what lets the loop in loanPayoff end: it steps forward a day at a time
        // until it equals `last`.
        if (dayNumber(last) < dayNumber(first))
            return refusedArgument(file_ + ": --through " + isoDate(last) + " is before the payoff date " + isoDate(first));
        const std::string since = stateRecord_ > 1 ? "the last payment" : "the origination";
        // Testing `first` against the lower limit and `last` against the upper one covers the days
        // between. The reference day itself passes.
        if (dayNumber(first) < dayNumber(reference_))
            return refusedArgument(file_ + ": " + isoDate(first) + " is before " + since + " (" + isoDate(reference_) +
                                   "); a payoff is posted on it or later");
        if (!paymentDateCanBeTyped(months_, reference_, last))
            return refusedArgument(file_ + ": " + isoDate(last) + " is past the dates the payment screen takes after " +
                                   since + " (" + isoDate(reference_) + "): up to " +
                                   isoDate(lastDayTaken(months_, reference_)) + ", the end of the twelfth month");
        return std::nullopt;
    }

    // The row of `date`; what the payment screen would make of its amount goes in `notes`.
    TaskResult row(const CalendarDate& date, PayoffNotes& notes) const {
        const std::int16_t days = dayCount(months_, reference_, date);
        const std::optional<Payoff> payoff = payoffOn(state_, kind_, days, header_.amount);
        if (!payoff)
            return refusedTask(file_ + ": no payoff can be worked for a balance of " +
                               plainFigure(kSummaryBalanceMask, state_.balance) + " and an escrow of " +
                               plainFigure(kSummaryMoneyMask, state_.escrow));
        const std::string on = file_ + ": the payoff on " + isoDate(date) + ", " + payoff->typed + ", ";
        // loanPayoff asks for the days in rising order, so the text kept is the earliest day's.
        if (payoff->aboveField && notes.aboveField.empty())
            notes.aboveField = on + "is more than " + largestTyped() +
                               ", the most the payment screen takes in one payment";
        if (payoff->belowMinimum && notes.belowMinimum.empty())
            notes.belowMinimum = on + "is below the minimum payment " + plainFigure(kSummaryMoneyMask, header_.amount) +
                                 ", the least PAY EXTRA takes (MINIMUM PAYMENT pays past 0)";
        if (payoff->centOver && notes.centOver.empty())
            notes.centOver = on + "leaves " + plainFigure(kSummaryBalanceMask, payoff->balanceAfter) +
                             ": no amount in whole cents leaves 0.00 (one cent less leaves " +
                             plainFigure(kSummaryBalanceMask, payoff->balanceOneCentLess) + ")";
        // A monthly loan's interest does not grow by the day: its per-diem is none.
        const float perDiem = traitsOf(kind_).accrual == Accrual::Daily ? dailyAccrual(1, state_.rate, state_.balance) : 0.0f;
        const ReportMasks& masks = kPaymentsReportMasks;
        TaskResult result;
        // The payoff as typed, in whole cents: past 131072.00 the singles lie more than a cent
        // apart, and the one 300403.42 is held as shows 300403.44.
        result.standardOutput = isoDate(date) + "," + payoff->typed + "," +
                                plainFigure(masks.balance, state_.balance) + "," +
                                plainFigure(masks.interest, payoff->interest) + "," +
                                plainFigure(masks.escrow, state_.escrow) + "," + plainFigure(masks.interest, perDiem) +
                                kLineEnd;
        return result;
    }

private:
    MonthTable months_;
    std::string file_;
    LoanKind kind_;
    const std::vector<LoanRecord>& records_;
    int stateRecord_;
    LoanRecord state_;
    LoanRecord header_;
    CalendarDate reference_;
};

}  // namespace

TaskResult loanPayoff(const Folder& folder, const TaskRequest& request) {
    if (!request.payoffDate) return refusedArgument("--payoff needs the DATE of the payoff");
    const std::string date = isoDate(*request.payoffDate);
    const LoanLookup lookup = lookUpLoan(folder, request.loanName, {"--payoff", date, request.optionsAgain});
    if (lookup.refusal) return *lookup.refusal;

    const PayoffTable table(lookup);
    const CalendarDate first = *request.payoffDate;
    // Without --through the table is the single row of DATE.
    const CalendarDate last = request.through.value_or(first);
    if (std::optional<TaskResult> refused = table.refusal(first, last)) return *refused;

    TaskResult result;
    result.standardOutput = kHeader;
    PayoffNotes notes;
    for (CalendarDate date = first;; date = daysAfter(date, 1)) {
        const TaskResult row = table.row(date, notes);
        // A refused row is returned alone: the header and the rows gathered so far are dropped, so
        // no partial table gets out.
        if (row.exitStatus != 0) return row;
        result.standardOutput += row.standardOutput;
        if (date == last) break;
    }
    result.standardError = notes.lines();
    return result;
}

}  // namespace pennywardston
