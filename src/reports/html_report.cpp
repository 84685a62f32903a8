/*
 * Builds the complete HTML page for one loan as a single string. The page object first works out
 * what several sections share: the escaped name, the rows of recorded payments, the schedule at
 * the minimum payment and, when asked for, a second schedule. html() then joins the sections in
 * reading order, each a finished piece of markup made from those shared rows, so charts,
 * descriptions and tables draw on the same figures. A schedule that would never end has no rows,
 * and each section that uses one has its own wording or form for that case.
 */
#include "reports/html_report.h"

#include "base/calendar.h"
#include "base/plain_figure.h"
#include "loan/loan_history.h"
#include "loan/status_figures.h"
#include "reports/future_schedule.h"
#include "reports/html_page_style.h"
#include "reports/html_tables.h"
#include "reports/html_text.h"
#include "reports/report_charts.h"
#include "reports/report_figures.h"
#include "reports/report_rows.h"
#include "reports/svg_chart.h"
#include "ui/status_texts.h"
#include "ui/summary_masks.h"

namespace pennywardston {

namespace {

// A schedule of the page: the payment it is worked at, how often, and its rows when it ends.
struct PageSchedule {
    float payment = 0.0f;
    // The payment as text, formatted once, so headings, chart labels and sentences all show the
    // same figure.
    std::string shownPayment;
    std::optional<std::vector<ShownRow>> rows;  // none: it would never pay the loan off
    PaymentFrequency every = PaymentFrequency::Monthly;
    std::string often = "a month";  // after the payment: "525.00 every 14 days"
};

// Works out one schedule for the page. With no `payment`, scheduleStart() picks the default for
// `every`, and start.payment then holds the amount really used, which is why the shown text is
// made from it and not from the parameter.
PageSchedule pageSchedule(const std::vector<LoanRecord>& records, int stateRecord, const LoanRecord& header,
                          std::optional<float> payment, PaymentFrequency every, const MonthTable& months) {
    const ScheduleStart start = scheduleStart(records, stateRecord, header, payment, every);
    // The values are given by position, so they must follow the order of PageSchedule's members;
    // `rows` starts out empty.
    PageSchedule schedule{start.payment, plainFigure(kScheduleReportMasks.payment, start.payment), std::nullopt, every,
                          std::string(traitsOf(every).often)};
    // The check has to come first: only a schedule known to end is turned into rows. Without them
    // the page says the loan is never paid off.
    if (scheduleEnds(start)) schedule.rows = shownSchedule(start, months);
    return schedule;
}

// "At 1500.00" for a monthly schedule, whose columns and lines say "a month" where they need
// it; "At 525.00 every 14 days" for the others.
std::string atPaymentLabel(const PageSchedule& schedule) {
    std::string label = "At " + schedule.shownPayment;
    if (schedule.every != PaymentFrequency::Monthly) label += " " + schedule.often;
    return label;
}

// The page as it is put together, section by section.
class HtmlPage {
public:
    // The loan, records, header and month table are kept by reference and must outlive the page
    // object. Both schedules are worked out here, so html() only reads them.
    HtmlPage(const LoanEntry& loan, const std::vector<LoanRecord>& records, int stateRecord, const LoanRecord& header,
             std::optional<float> payment, PaymentFrequency every, const MonthTable& months)
        : loan_(loan),
          records_(records),
          stateRecord_(stateRecord),
          header_(header),
          months_(months),
          name_(htmlEscaped(loan.trimmedName())),
          payments_(shownPayments(records, stateRecord, header)),
          atMinimum_(pageSchedule(records, stateRecord, header, std::nullopt, PaymentFrequency::Monthly, months)),
          payment_(payment.has_value()) {
        // A second schedule is made for a chosen payment, for another frequency, or for both. With
        // neither, the page has the minimum schedule alone; with every 14 days and no payment, the
        // second one runs at half the minimum payment. It is the optional that is tested, not the
        // amount, so a chosen payment equal to the minimum still gets its own section.
        if (payment || every != PaymentFrequency::Monthly)
            atPayment_ = pageSchedule(records, stateRecord, header, payment, every, months);
    }

    // Puts the page together from the prepared members and changes none of them, so calling it
    // again gives the same text.
    std::string html() const {
        std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
                           name_ + ": the loan in figures and pictures</title>\n<style>\n" +
                           std::string(htmlPageStyle()) + "</style>\n</head>\n<body>\n";
        page += "<header>\n<h1>" + name_ + "</h1>\n<p class=\"kind\">" +
                std::string(wordOf(loan_.kind)) + " INTEREST" + "</p>\n</header>\n<main>\n";
        // The balance section's caption speaks of the tables of payments below, so the history and
        // schedule sections have to come after it.
        page += nowSection();
        page += balanceSection();
        page += yearsSection();
        page += historySection();
        page += scheduleSection("schedule", atMinimum_, "at the minimum payment");
        if (atPayment_) page += scheduleSection(schedulePlace(), *atPayment_, scheduleWhich());
        page += "</main>\n</body>\n</html>\n";
        return page;
    }

private:
    const LoanRecord& state() const { return records_.at(static_cast<std::size_t>(stateRecord_)); }

    // The schedule the future bars and the comparison stand for: the chosen one when there is one.
    const PageSchedule& future() const { return atPayment_ ? *atPayment_ : atMinimum_; }

    // True only for a second schedule that is not monthly; a monthly one at a chosen payment gives
    // false. The section's id and heading both depend on this.
    bool everyFewDays() const { return atPayment_ && atPayment_->every != PaymentFrequency::Monthly; }

    // The second schedule's section: its id and what its heading calls it.
    std::string schedulePlace() const { return everyFewDays() ? "schedule-every" : "schedule-at-payment"; }
    // Called only when atPayment_ is set. Every 14 days with no chosen payment, at 525.00, the
    // finished heading reads "Future schedule every 14 days at half the minimum payment (525.00
    // every 14 days)".
    std::string scheduleWhich() const {
        if (!everyFewDays()) return "at a payment of your choosing";
        return atPayment_->often + (payment_ ? " at a payment of your choosing" : " at half the minimum payment");
    }

    std::string nowSection() const {
        // The date comes from the reference record, which need not be the state record that the
        // balance, rate and escrow below are read from.
        const LoanRecord& reference = referenceDateRecord(records_, stateRecord_, header_);
        const MonthAndDay date = splitMonthDayTruncating(reference.monthDay);
        std::string lastPayment = htmlEscaped(months_.name(date.month)) + " " + std::to_string(date.day) + ", " +
                                  std::to_string(reference.year);
        // Record 1 is the origination, so the number of payments is one less than the state
        // record: state record 25 means 24 payments, and 1 means none yet.
        if (stateRecord_ <= 1) lastPayment += " (the origination: no payment yet)";

        std::string html = "<section id=\"now\" aria-labelledby=\"now-heading\">\n<h2 id=\"now-heading\">The loan now</h2>\n"
                           "<div class=\"now\">\n";
        html += figuresTable("summary", "Summary",
                             {{"Balance", "balance", plainFigure(kSummaryBalanceMask, state().balance)},
                              {"Interest rate (percent a year)", "rate", plainFigure(kSummaryRateMask, state().rate)},
                              {"Escrow", "escrow", plainFigure(kSummaryMoneyMask, state().escrow)},
                              {"Minimum payment (with escrow)", "minimum-payment",
                               plainFigure(kSummaryMoneyMask, header_.amount)},
                              {"Last payment", "last-payment", lastPayment},
                              {"Total payments", "payments", std::to_string(stateRecord_ - 1)}});
        html += totalsTable(totalsPaid(records_, stateRecord_));
        // Worked out once and used twice, so the table and the line under it cannot disagree. The
        // early payoff table appears only for a planned payoff, while the line is written for
        // every outlook.
        const StatusPayoff payoff = statusPayoff(records_, stateRecord_, header_);
        if (payoff.outlook == PayoffOutlook::Planned) html += earlyPayoffTable(payoff);
        html += "</div>\n" + payoffLine(payoff) + "</section>\n";
        return html;
    }

    // Each outlook gives one paragraph with the same id, so the page holds that id once whichever
    // case applies. The payoff month and year are read only on the path after the switch.
    std::string payoffLine(const StatusPayoff& payoff) const {
        switch (payoff.outlook) {
            case PayoffOutlook::TooLow:
                return "<p id=\"payoff-month\" class=\"warning\" role=\"alert\">" + std::string(kTooLowWarningText) +
                       "</p>\n";
            case PayoffOutlook::TooFar:
                return "<p id=\"payoff-month\" class=\"payoff\">" + std::string(kPayoffHeadingText) + " " +
                       kFarPayoffText + "</p>\n";
            case PayoffOutlook::Planned:
                // Leaves the switch for the sentence with the month. There is no default case, so
                // a compiler can warn when an outlook is added; until it has a case of its own it
                // would get the planned sentence.
                break;
        }
        return "<p id=\"payoff-month\" class=\"payoff\">" + std::string(kPayoffHeadingText) + " is " +
               htmlEscaped(months_.name(payoff.payoffMonth)) + ", " + std::to_string(payoff.payoffYear) + "</p>\n";
    }

    // Builds the chart's lines and its description side by side, so that the text tells a reader
    // who can't see the picture what is drawn.
    std::string balanceSection() const {
        std::vector<BalanceSeries> series{{BalanceLine::Recorded, "Recorded balance", balancePoints(payments_, months_)}};
        // front() needs at least one row: row 0, the opening balance at the origination. The name
        // goes in here as plain text, not as the escaped name_.
        std::string description = "The balance of " + loan_.trimmedName() + ": " + payments_.front().balance +
                                  " at its origination on " + isoDate(payments_.front());
        // Row 0 is no payment, hence size() - 1: 25 rows are 24 payments. With row 0 alone the
        // sentence stops at the origination.
        if (payments_.size() > 1)
            description += ", " + payments_.back().balance + " after " + std::to_string(payments_.size() - 1) +
                           " payments on " + isoDate(payments_.back()) + " (a solid line, a point for each payment)";
        description += ".";
        // Adds one schedule to both the chart and the description. `look` puts the line's drawn
        // style into words, so it must change together with the way the chart draws that
        // BalanceLine.
        auto describeFuture = [&](const PageSchedule& schedule, BalanceLine line, const std::string& label,
                                  const std::string& look) {
            // A schedule without rows gets a sentence but no line in the chart, and the return
            // keeps the code below from reading the empty optional.
            if (!schedule.rows) {
                description += " At " + schedule.shownPayment + " " + schedule.often + " it would never be paid off.";
                return;
            }
            series.push_back({line, label, balancePoints(*schedule.rows, months_)});
            const ScheduleOutcome outcome = scheduleOutcome(*schedule.rows);
            description += " At " + schedule.shownPayment + " " + schedule.often + " (" + look + ") it falls to " +
                           outcome.last.balance + " on " + isoDate(outcome.last) + ", after " +
                           std::to_string(outcome.payments) + " more payments.";
        };
        describeFuture(atMinimum_, BalanceLine::AtMinimum, "At the minimum payment, " + atMinimum_.shownPayment,
                       "dashed");
        if (atPayment_)
            describeFuture(*atPayment_, BalanceLine::AtPayment, atPaymentLabel(*atPayment_), "short dashes, lighter");

        const ChartText text{"balance-chart", "The balance of " + loan_.trimmedName() + " over time", description};
        std::string html = "<section id=\"balance\" aria-labelledby=\"balance-heading\">\n"
                           "<h2 id=\"balance-heading\">Balance over time</h2>\n<div class=\"beside\">\n<figure>\n" +
                           balanceChartSvg(text, series) +
                           "<figcaption>The recorded balances and the balance to come, in dollars, by year. The "
                           "tables of payments below hold every figure drawn.</figcaption>\n</figure>\n";
        // The comparison goes inside the "beside" block opened above, which lets the style sheet
        // set it next to the chart, or under it when there is little room.
        html += payoffComparison() + "</div>\n</section>\n";
        return html;
    }

    // Where each schedule ends and what it costs in interest, side by side.
    std::string payoffComparison() const {
        std::vector<ScheduleColumn> columns;
        // A schedule that never ends still gets its column, with `outcome` left empty, so the
        // comparison does not silently drop it.
        auto add = [&](const PageSchedule& schedule, const std::string& heading) {
            ScheduleColumn column{heading, std::nullopt, schedule.every};
            if (schedule.rows) column.outcome = scheduleOutcome(*schedule.rows);
            columns.push_back(column);
        };
        add(atMinimum_, "At the minimum payment, " + atMinimum_.shownPayment);
        if (atPayment_) add(*atPayment_, atPaymentLabel(*atPayment_));
        return comparisonTable(columns, months_);
    }

    std::string yearsSection() const {
        // A named constant and not a temporary: both branches of the choice below are then const
        // vectors, and the schedule's rows are passed on without a copy.
        static const std::vector<ShownRow> kNone;
        // The bars show one future only, the second schedule when there is one and otherwise the
        // minimum; adding both would count the same years twice.
        const PageSchedule& schedule = future();
        const std::vector<YearBar> bars = yearBars(payments_, schedule.rows ? *schedule.rows : kNone);
        std::string description = "Principal and interest paid in each calendar year";
        // front() and back() are not allowed on an empty vector, so without bars the years are
        // left out of the sentence.
        if (!bars.empty())
            description += " from " + std::to_string(bars.front().year) + " to " + std::to_string(bars.back().year);
        description += ", stacked: the recorded payments solid";
        if (schedule.rows)
            description += ", the payments to come at " + schedule.shownPayment + " " + schedule.often + " hatched and lighter";
        description += ". The table after the chart gives every figure.";
        // From here on this text hides the member function future(), which is why the schedule is
        // fetched above. It ends the two legend entries for payments to come: "Principal at
        // 1500.00" for a monthly schedule, "Principal at 525.00 every 14 days" for another.
        std::string future = "at " + schedule.shownPayment;
        if (schedule.every != PaymentFrequency::Monthly) future += " " + schedule.often;
        const BarLegend legend{"Principal paid", "Interest paid", "Principal " + future, "Interest " + future};
        const ChartText text{"years-chart", "Each year's principal and interest of " + loan_.trimmedName(), description};
        return "<section id=\"years\" aria-labelledby=\"years-heading\">\n<h2 id=\"years-heading\">Each year's "
               "payments</h2>\n<figure>\n" +
               yearBarsSvg(text, bars, legend) +
               "<figcaption>Principal and interest by calendar year, in dollars; escrow is left out.</figcaption>\n"
               "</figure>\n" +
               yearsTable(bars, legend) + "</section>\n";
    }

    std::string historySection() const {
        return "<section id=\"history\" aria-labelledby=\"history-heading\">\n<h2 id=\"history-heading\">Payment "
               "history</h2>\n" +
               rowsTable("payments-table", "The payments made, with the balance after each (row 0: the opening balance)",
                         payments_, RowsTableKind::Payments, months_) +
               "</section>\n";
    }

    // `id` is the stem of three ids: "schedule" gives the section its own id, "schedule-heading"
    // and "schedule-table". Ids must be unique in a page, so the two schedules need different
    // stems, which schedulePlace() sees to.
    std::string scheduleSection(const std::string& id, const PageSchedule& schedule, const std::string& which) const {
        std::string html = "<section id=\"" + id + "\" aria-labelledby=\"" + id + "-heading\">\n<h2 id=\"" + id +
                           "-heading\">Future schedule " + which + " (" + schedule.shownPayment + " " + schedule.often +
                           ")</h2>\n";
        // The section and its heading stay even without rows, so the reader learns why no table
        // follows.
        if (!schedule.rows)
            return html + "<p>None: at " + schedule.shownPayment + " " + schedule.often +
                   " the loan is never paid off.</p>\n</section>\n";
        return html +
               rowsTable(id + "-table", "The payments to come, with the balance after each (row 0: the balance now)",
                         *schedule.rows, RowsTableKind::Schedule, months_) +
               "</section>\n";
    }

    const LoanEntry& loan_;
    const std::vector<LoanRecord>& records_;
    int stateRecord_;
    const LoanRecord& header_;
    const MonthTable& months_;
    std::string name_;
    std::vector<ShownRow> payments_;
    PageSchedule atMinimum_;
    std::optional<PageSchedule> atPayment_;  // monthly at a chosen payment, or every 14 days or twice a month
    // Kept apart because atPayment_ is also set when only the frequency was chosen;
    // scheduleWhich() needs to tell the two cases apart.
    bool payment_ = false;                   // a payment was chosen
};

}  // namespace

std::string htmlReport(const LoanEntry& loan, const std::vector<LoanRecord>& records, int stateRecord,
                       const LoanRecord& header, std::optional<float> payment, PaymentFrequency every,
                       const MonthTable& months) {
    // The page object lives only for this expression, so the references it keeps cannot outlast
    // the arguments; the returned string owns its text.
    return HtmlPage(loan, records, stateRecord, header, payment, every, months).html();
}

}  // namespace pennywardston
