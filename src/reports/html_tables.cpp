/*
 * Builds each table of the page as a string of HTML. Small helpers write one piece, such as a
 * cell, an attribute or a heading row, and the public functions join the pieces row by row into a
 * finished element. Plain text is escaped at the moment it enters the markup, so finished markup
 * must not be sent through cell or htmlEscaped again. Long row tables go through folded last, once
 * their markup and row count are known. No state is kept between calls; the ids come from fixed
 * names or from the caller, who must keep them distinct within the page.
 */
#include "reports/html_tables.h"

#include "base/picture_format.h"
#include "base/plain_figure.h"
#include "loan/early_payoff.h"
#include "reports/html_text.h"
#include "ui/status_texts.h"

namespace pennywardston {

namespace {

// `attributes` goes in unescaped straight after "<td", so it must be empty or begin with a space
// and be escaped already, as idAttribute and classAttribute return it. `value` must be plain text:
// markup given here would be shown as text.
std::string cell(const std::string& value, const std::string& attributes = {}) {
    return "<td" + attributes + ">" + htmlEscaped(value) + "</td>";
}

// The leading space lets the result follow a tag name directly, or another attribute.
std::string idAttribute(const std::string& id) { return " id=\"" + htmlEscaped(id) + "\""; }
std::string classAttribute(const std::string& name) { return " class=\"" + htmlEscaped(name) + "\""; }

std::string headings(const std::vector<std::string>& names) {
    std::string html = "<thead><tr>";
    for (const std::string& name : names) html += "<th scope=\"col\">" + htmlEscaped(name) + "</th>";
    return html + "</tr></thead>\n";
}

// Leaves the table open: the caller adds the head and body and must write the closing tag, or
// whatever follows on the page ends up inside the table.
std::string openTable(const std::string& id, const std::string& caption) {
    return "<table" + idAttribute(id) + ">\n<caption>" + htmlEscaped(caption) + "</caption>\n";
}

// `table` whole when it is short, folded under a summary line when it is long.
std::string folded(const std::string& table, std::size_t rows, const std::string& what) {
    // The limit is inclusive: 15 rows stay open, 16 are folded under a summary ending in "(16
    // rows)". The count comes separately because the table is already text here.
    if (rows <= kUnfoldedRows) return table;
    return "<details>\n<summary>" + htmlEscaped(what) + " (" + std::to_string(rows) + " rows)</summary>\n" + table +
           "</details>\n";
}

// "APR 15, 2019" in an element that gives the machine its ISO 8601 date.
std::string dateCell(const ShownRow& row, const MonthTable& months) {
    // Written by hand because cell would escape the <time> element.
    return "<td class=\"date\"><time datetime=\"" + isoDate(row) + "\">" + htmlEscaped(months.abbreviation(row.month)) +
           " " + std::to_string(row.day) + ", " + std::to_string(row.year) + "</time></td>";
}

}  // namespace

// Keys must differ within one table, since each makes an element id. An empty `rows` gives a table
// with its caption and an empty body.
std::string figuresTable(const std::string& id, const std::string& caption, const std::vector<FigureRow>& rows) {
    std::string html = openTable(id, caption) + "<tbody>\n";
    for (const FigureRow& row : rows)
        html += "<tr><th scope=\"row\">" + htmlEscaped(row.label) + "</th>" + cell(row.value, idAttribute(id + "-" + row.key)) +
                "</tr>\n";
    return html + "</tbody>\n</table>\n";
}

// With nothing paid the percent cells are still written, empty, so that each row keeps its three
// columns. The row labels are literals without special characters and go in unescaped.
std::string totalsTable(const TotalsPaid& totals) {
    // The shares mean nothing while nothing is paid: the screen leaves them blank.
    auto share = [&](auto percent) { return totals.anyPaid ? plainFigure(kTotalsPercentMask, percent) : std::string(); };
    struct Row {
        const char* label;
        const char* key;
        std::string total;
        std::string percent;
    };
    const Row rows[] = {
        {"Principal", "principal", plainFigure(kTotalsMask, totals.principal), share(totals.principalPercent)},
        {"Interest", "interest", plainFigure(kTotalsMask, totals.interest), share(totals.interestPercent)},
        {"Escrow", "escrow", plainFigure(kTotalsMask, totals.escrow), share(totals.escrowPercent)},
    };
    std::string html = openTable("totals", "Totals paid") + headings({"Type", "Total", "Percent"}) + "<tbody>\n";
    for (const Row& row : rows)
        html += std::string("<tr><th scope=\"row\">") + row.label + "</th>" +
                cell(row.total, idAttribute(std::string("totals-") + row.key)) +
                cell(row.percent, idAttribute(std::string("totals-") + row.key + "-percent")) + "</tr>\n";
    // The total has no share of its own; the empty last cell keeps the footer as wide as the
    // headings.
    html += "</tbody>\n<tfoot><tr><th scope=\"row\">Total</th>" +
            cell(plainFigure(kTotalsMask, totals.paid), idAttribute("totals-paid")) + "<td></td></tr></tfoot>\n";
    return html + "</table>\n";
}

// The minimum term is held apart from plan.terms, so its row is written before the loop. Its extra
// is "---" because the other rows' extras are measured from it.
std::string earlyPayoffTable(const StatusPayoff& payoff) {
    std::string html = openTable("early-payoff", "Early payoff") +
                       headings({"Term (years, months)", "Payment (with escrow)", "Extra a month"}) + "<tbody>\n";
    html += "<tr>" + cell(trimmedBlanks(yearsAndMonths(payoff.plan.minimumTerm)), classAttribute("term")) +
            cell(plainFigure(kTermPaymentMask, payoff.withEscrow(payoff.x)), classAttribute("payment")) +
            cell("---", classAttribute("extra")) + "</tr>\n";
    for (const PayoffTerm& term : payoff.plan.terms)
        html += "<tr>" + cell(trimmedBlanks(yearsAndMonths(term.months)), classAttribute("term")) +
                cell(plainFigure(kTermPaymentMask, payoff.withEscrow(term.payment)), classAttribute("payment")) +
                cell(trimmedBlanks(PictureFormat::format(kTermExtraMask, term.extra)), classAttribute("extra")) + "</tr>\n";
    return html + "</tbody>\n</table>\n";
}

// The first column is the one compared against: differences are first minus second, so a positive
// figure is a saving by the second. A schedule without an outcome shows "never" in its column, and
// then neither the Difference column nor the closing sentence is written.
std::string comparisonTable(const std::vector<ScheduleColumn>& columns, const MonthTable& months) {
    // The size is tested first, so a list of one column, or none, is not indexed beyond its end.
    // Later code dereferences both outcomes on the strength of this flag alone.
    const bool compared = columns.size() == 2 && columns[0].outcome && columns[1].outcome;
    // A second schedule every 14 days or twice a month: its payments are not months.
    const bool byMonths = columns.size() == 2 && columns[1].every != PaymentFrequency::Monthly;
    std::vector<std::string> names = {"Payoff"};
    for (const ScheduleColumn& column : columns) names.push_back(column.heading);
    if (compared) names.push_back("Difference");
    std::string html = openTable("payoff-comparison", "Paying the loan off") + headings(names) + "<tbody>\n";

    // Adds one row to `html`. `shown` gets an outcome and the finished id and returns a whole
    // cell, so that the date row can hold markup of its own. Ids take the column's index:
    // "payments-0", "payments-1", then "payments-difference". The difference cell depends on the
    // same flag as its heading, which keeps row and head equally wide.
    auto row = [&](const std::string& label, const std::string& key, auto shown, const std::string& difference) {
        html += "<tr><th scope=\"row\">" + htmlEscaped(label) + "</th>";
        for (std::size_t i = 0; i < columns.size(); ++i)
            html += columns[i].outcome ? shown(*columns[i].outcome, key + "-" + std::to_string(i))
                                       : cell("never", idAttribute(key + "-" + std::to_string(i)));
        if (compared) html += cell(difference, idAttribute(key + "-difference"));
        html += "</tr>\n";
    };
    row("Last payment", "last-payment",
        [&](const ScheduleOutcome& outcome, const std::string& id) {
            return "<td" + idAttribute(id) + "><time datetime=\"" + isoDate(outcome.last) + "\">" +
                   htmlEscaped(months.name(outcome.last.month)) + ", " + std::to_string(outcome.last.year) +
                   "</time></td>";
        },
        "");
    // Negative when the second schedule ends later.
    int sooner = 0;
    std::string interestSaved;
    if (compared) {
        // Payments can be subtracted only when both schedules pay monthly. With 120 monthly
        // payments against 240 twice a month over 120 months, the payments would give -120, while
        // the months rightly give 0.
        sooner = byMonths ? columns[0].outcome->months - columns[1].outcome->months
                          : columns[0].outcome->payments - columns[1].outcome->payments;
        interestSaved = shownDifference(columns[0].outcome->interest, columns[1].outcome->interest);
    }
    // The empty text for an uncompared table is not shown, as row then leaves the difference cell
    // out.
    const std::string monthsSaved = compared ? std::to_string(sooner) : "";
    // When the second schedule is not monthly the two counts are of unlike periods, so their
    // difference stays blank and the months row below carries it.
    row(byMonths ? "Payments to payoff" : "Payments to payoff (months)", "payments",
        [&](const ScheduleOutcome& outcome, const std::string& id) {
            return cell(std::to_string(outcome.payments), idAttribute(id));
        },
        byMonths ? "" : monthsSaved);
    if (byMonths)
        row("Months to payoff", "months",
            [&](const ScheduleOutcome& outcome, const std::string& id) {
                return cell(std::to_string(outcome.months), idAttribute(id));
            },
            monthsSaved);
    row("Interest to payoff", "interest",
        [&](const ScheduleOutcome& outcome, const std::string& id) { return cell(outcome.interest, idAttribute(id)); },
        interestSaved);
    html += "</tbody>\n</table>\n";
    // The signs become words here: -3 months and "-120.50" read "3 months later, with 120.50 more
    // interest". The minus is cut off with substr(1), since "more" already says it. Time and
    // interest are worded independently of each other.
    if (compared) {
        // In words, the way round that reads: sooner and less, or later and more.
        const bool less = interestSaved.front() != '-';
        std::string when = std::to_string(sooner < 0 ? -sooner : sooner) + (sooner < 0 ? " months later" : " months sooner");
        // Replaces "0 months sooner" for schedules that are not monthly.
        if (byMonths && sooner == 0) when = "in the same month";
        // The second column's heading is the subject of the sentence, so a changed heading must
        // still read well before " a month" or " the loan is paid off".
        html += "<p id=\"payoff-saving\">" + htmlEscaped(columns[1].heading) + (byMonths ? "" : " a month") +
                " the loan is paid off " + when + ", with " +
                htmlEscaped(less ? interestSaved : interestSaved.substr(1)) + (less ? " less" : " more") +
                " interest to pay than at the minimum payment.</p>\n";
    }
    // One element around both table and sentence, so that they can be placed together on the page.
    return "<div class=\"comparison\">\n" + html + "</div>\n";
}

// The cells follow the order of the legend's headings: recorded principal and interest, then
// future principal and interest. Change one order and the other must change too.
std::string yearsTable(const std::vector<YearBar>& bars, const BarLegend& legend) {
    std::string table = openTable("years-table", "Principal and interest by calendar year") +
                        headings({"Year", legend.recordedPrincipal, legend.recordedInterest, legend.futurePrincipal,
                                  legend.futureInterest}) +
                        "<tbody>\n";
    for (const YearBar& bar : bars)
        table += "<tr><th scope=\"row\">" + std::to_string(bar.year) + "</th>" +
                 cell(bar.recordedPrincipal.shown, classAttribute("recorded-principal")) +
                 cell(bar.recordedInterest.shown, classAttribute("recorded-interest")) +
                 cell(bar.futurePrincipal.shown, classAttribute("future-principal")) +
                 cell(bar.futureInterest.shown, classAttribute("future-interest")) + "</tr>\n";
    table += "</tbody>\n</table>\n";
    return folded(table, bars.size(), "The figures of the chart, year by year");
}

std::string rowsTable(const std::string& id, const std::string& caption, const std::vector<ShownRow>& rows,
                      RowsTableKind kind, const MonthTable& months) {
    // This one flag adds both the rate heading and the rate cell, so the two kinds of table keep
    // their columns in step.
    const bool payments = kind == RowsTableKind::Payments;
    std::vector<std::string> names = {"No.", "Date", "Payment", "Principal", "Interest", "Escrow", "Balance"};
    if (payments) names.push_back("Rate (percent)");
    std::string table = openTable(id, caption) + headings(names) + "<tbody>\n";
    for (const ShownRow& row : rows) {
        // Row number 0 is the opening row; it gets a class of its own but the same cells as the
        // others.
        table += "<tr" + std::string(row.number == 0 ? classAttribute("opening") : "") + ">" +
                 cell(std::to_string(row.number), classAttribute("number")) + dateCell(row, months) +
                 cell(row.payment, classAttribute("payment")) + cell(row.principal, classAttribute("principal")) +
                 cell(row.interest, classAttribute("interest")) + cell(row.escrow, classAttribute("escrow")) +
                 cell(row.balance, classAttribute("balance"));
        if (payments) table += cell(row.rate, classAttribute("rate"));
        table += "</tr>\n";
    }
    table += "</tbody>\n</table>\n";
    // An opening row counts as a row: with one, 14 payments make 15 rows and stay open, while 15
    // payments make 16 and are folded.
    return folded(table, rows.size(), payments ? "Every payment" : "Every payment to come");
}

}  // namespace pennywardston
