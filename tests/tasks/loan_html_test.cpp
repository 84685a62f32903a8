#include "tasks/loan_html.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/cents.h"
#include "loan/loan_file.h"
#include "loan/loan_journal.h"
#include "loan/loan_state.h"
#include "loan/month_table.h"
#include "payments/make_payment.h"
#include "tasks/loan_export.h"
#include "shell/loan_summary.h"
#include "tasks/posted_loan.h"
#include "support/csv_reader.h"
#include "support/html_reader.h"
#include "support/key_script.h"
#include "support/loan_files.h"
#include "support/shown_figures.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing;

// A loan that also gives its page and shows its summary.
class PagedLoan : public PostedLoan {
public:
    using PostedLoan::PostedLoan;

    PagedLoan& pay(std::int16_t monthDay, std::int16_t year, float amount, std::int16_t days = 0) {
        postOne(monthDay, year, amount, days);
        return *this;
    }
    PagedLoan& changeHeader(float minimumPayment) {
        writeMinimumPayment(minimumPayment);
        return *this;
    }

    TaskResult page(std::optional<float> payment = std::nullopt, PaymentFrequency every = PaymentFrequency::Monthly) const {
        return loanHtml(vc_.folder.handle(), entry_.trimmedName(), payment, every);
    }
    std::string html(std::optional<float> payment = std::nullopt, PaymentFrequency every = PaymentFrequency::Monthly) const {
        const TaskResult result = page(payment, every);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.standardError, "");
        return result.standardOutput;
    }
    std::vector<CsvRecord> csv(ExportedReport report, std::optional<float> payment = std::nullopt,
                               PaymentFrequency every = PaymentFrequency::Monthly) const {
        std::vector<CsvRecord> rows =
            readCsv(exportLoan(vc_.folder.handle(), entry_.trimmedName(), report, payment, every).standardOutput);
        rows.erase(rows.begin());  // the header
        return rows;
    }

    // The summary above the loan menu, as drawn.
    Screen summaryScreen() {
        LoanFile file = openFile();
        const LoanState state = LoanState::load(file);
        vc_.console.clearScreen();
        drawLoanSummary(vc_.console, months_, entry_, state);
        return vc_.screen();
    }
};

std::string figure(const std::string& html, const std::string& id) { return textOf(elementById(html, id)); }

// The README's tour: HOUSE, 120000.00 at 7.250 % from March 15, 2019, and its six payments.
const LoanTerms kHouse{.name = "HOUSE", .kind = LoanKind::Monthly, .originMonthDay = 315, .originYear = 2019, .balance = 120000.0,
                       .rate = 7.25f, .escrow = 210.0f, .minimumPayment = 1050.0f};

void payTheTour(PagedLoan& house) {
    house.pay(415, 2019, 1200.0f);
    for (std::int16_t month = 5; month <= 9; ++month) house.pay(static_cast<std::int16_t>(month * 100 + 15), 2019, 1050.0f);
}

// The loans the page is checked on: the tour's, a daily loan paid after uneven numbers of days,
// a new loan without payments, a zero rate, a minimum payment too low to pay the loan off, and a
// loan already paid off.
struct Specimen {
    std::string label;
    LoanTerms terms;
    void (*payments)(PagedLoan& loan);
};

const std::vector<Specimen> kSpecimens = {
    {"tour", kHouse, payTheTour},
    {"daily",
     {.name = "CAR", .kind = LoanKind::Daily, .originMonthDay = 601, .originYear = 2020, .balance = 12000.0, .rate = 7.5f,
      .escrow = 0.0f, .minimumPayment = 400.0f},
     [](PagedLoan& car) {
         car.pay(701, 2020, 400.0f, 30).pay(803, 2020, 400.0f, 33).pay(831, 2020, 650.0f, 28);
         car.pay(1231, 2020, 400.0f, 122).pay(201, 2021, 400.0f, 32);
     }},
    {"no payments", kHouse, [](PagedLoan&) {}},
    {"zero rate",
     {.name = "FAMILY", .kind = LoanKind::Monthly, .originMonthDay = 110, .originYear = 2022, .balance = 5000.0, .rate = 0.0f,
      .escrow = 0.0f, .minimumPayment = 500.0f},
     [](PagedLoan& loan) { loan.pay(210, 2022, 500.0f).pay(310, 2022, 500.0f); }},
    {"too low", kHouse,
     [](PagedLoan& loan) {
         payTheTour(loan);
         loan.changeHeader(900.0f);
     }},
    {"paid off",
     {.name = "TV", .kind = LoanKind::Monthly, .originMonthDay = 105, .originYear = 2023, .balance = 900.0, .rate = 12.0f,
      .escrow = 0.0f, .minimumPayment = 500.0f},
     [](PagedLoan& loan) { loan.pay(205, 2023, 500.0f).pay(305, 2023, 500.0f); }},
};

// The future a page is asked for beside the minimum payment's: none, a monthly payment, or a
// schedule every 14 days or twice a month (at half the minimum payment when none is given).
struct Future {
    std::optional<float> payment;
    PaymentFrequency every = PaymentFrequency::Monthly;

    bool second() const { return payment || every != PaymentFrequency::Monthly; }
    // The id of its schedule's table.
    std::string table() const {
        return every == PaymentFrequency::Monthly ? "schedule-at-payment-table" : "schedule-every-table";
    }
    std::string label() const {
        std::string text = payment ? " at " + std::to_string(*payment) : "";
        return text + (every == PaymentFrequency::Monthly ? "" : " " + std::string(traitsOf(every).word));
    }
};

const std::vector<Future> kFutures = {
    {}, {1500.0f}, {std::nullopt, PaymentFrequency::EveryFourteenDays}, {600.0f, PaymentFrequency::TwiceAMonth}};

// Each specimen's page at its minimum payment, at 1500.00, at half of it every 14 days and at
// 600.00 twice a month, for `check` to read.
template <typename Check>
void forEachPage(Check check) {
    for (const Specimen& specimen : kSpecimens) {
        for (const Future& future : kFutures) {
            SCOPED_TRACE(specimen.label + future.label());
            PagedLoan loan(specimen.terms);
            specimen.payments(loan);
            check(specimen, future, loan, loan.html(future.payment, future.every));
        }
    }
}

// The figures at the top of the page are the loan summary's and the status screen's, as shown.
TEST(LoanHtml, TheLoanNowIsWhatTheSummaryAndTheStatusScreenShow) {
    for (const Specimen& specimen : kSpecimens) {
        SCOPED_TRACE(specimen.label);
        PagedLoan loan(specimen.terms);
        specimen.payments(loan);
        const std::string html = loan.html();
        const Screen summary = loan.summaryScreen();
        EXPECT_EQ(figure(html, "summary-balance"), trimmed(summary.text(4, 43, 12)));
        EXPECT_EQ(figure(html, "summary-rate"), trimmed(summary.text(5, 45, 10)));
        EXPECT_EQ(figure(html, "summary-escrow"), trimmed(summary.text(6, 45, 10)));
        EXPECT_EQ(figure(html, "summary-minimum-payment"), trimmed(summary.text(7, 45, 10)));
        EXPECT_EQ(figure(html, "summary-last-payment").substr(0, trimmed(summary.text(9, 41, 30)).size()),
                  trimmed(summary.text(9, 41, 30)));
        EXPECT_EQ(figure(html, "summary-payments"), trimmed(summary.text(10, 49, 3)));

        const Screen status = loan.statusScreen();
        const char* const totals[] = {"totals-principal", "totals-interest", "totals-escrow"};
        for (int row = 5; row <= 7; ++row) {
            EXPECT_EQ(figure(html, totals[row - 5]), trimmed(status.text(row, 58, 9)));
            EXPECT_EQ(figure(html, std::string(totals[row - 5]) + "-percent"), trimmed(status.text(row, 67, 7)));
        }
        EXPECT_EQ(figure(html, "totals-paid"), trimmed(status.text(8, 58, 9)));

        // The early payoff box's rows, as many as the screen has room for, then the payoff line.
        const std::vector<std::vector<std::string>> terms = tableBody(elementById(html, "early-payoff"));
        std::size_t shown = 0;
        for (int row = 13; row <= 23 && status.text(row, 45, 1) == "\xB3"; ++row, ++shown) {
            ASSERT_LT(shown, terms.size());
            EXPECT_EQ(terms[shown], (std::vector<std::string>{trimmed(status.text(row, 46, 12)),
                                                              trimmed(status.text(row, 59, 7)),
                                                              trimmed(status.text(row, 66, 8))}));
        }
        EXPECT_EQ(shown, std::min<std::size_t>(terms.size(), 11));
        const std::string payoff = figure(html, "payoff-month");
        if (trimmed(status.text(22, 1, 40)) == "Your payoff month (minimum payments)")
            EXPECT_EQ(payoff, "Your payoff month (minimum payments) " + trimmed(status.text(23, 1, 40)));
        else
            EXPECT_EQ(payoff, trimmed(status.text(23, 1, 80)));
    }
}

TEST(LoanHtml, TheTourLoansPageOpensWithTheStatusScreenOfTheReadme) {
    PagedLoan house(kHouse);
    payTheTour(house);
    const std::string html = house.html();
    EXPECT_EQ(figure(html, "summary-balance"), "119144.91");
    EXPECT_EQ(figure(html, "summary-last-payment"), "SEPTEMBER 15, 2019");
    EXPECT_EQ(figure(html, "totals-interest"), "4334.91");
    EXPECT_EQ(figure(html, "totals-interest-percent"), "67.2");
    const std::vector<std::vector<std::string>> terms = tableBody(elementById(html, "early-payoff"));
    ASSERT_EQ(terms.size(), 8u);
    EXPECT_EQ(terms.front(), (std::vector<std::string>{"26,11", "1050.00", "---"}));
    EXPECT_EQ(terms.back(), (std::vector<std::string>{"14", "1340.94", "+290.94"}));
    EXPECT_EQ(figure(html, "payoff-month"), "Your payoff month (minimum payments) is AUGUST, 2046");
}

// The tables are the CSV exports row for row, figure for figure.
TEST(LoanHtml, EveryFigureOfItsTablesIsTheCsvs) {
    forEachPage([](const Specimen& specimen, const Future& future, PagedLoan& loan, const std::string& html) {
        std::vector<std::vector<std::string>> payments = tableBody(elementById(html, "payments-table"));
        EXPECT_EQ(payments, loan.csv(ExportedReport::Payments));
        // At the minimum payment; none when it never pays the loan off, as the status screen warns.
        const std::vector<std::vector<std::string>> atMinimum = tableBody(elementById(html, "schedule-table"));
        if (specimen.label == "too low") EXPECT_TRUE(atMinimum.empty());
        else EXPECT_EQ(atMinimum, loan.csv(ExportedReport::Schedule));
        const std::vector<std::vector<std::string>> atPayment = tableBody(elementById(html, future.table()));
        if (future.second()) {
            EXPECT_EQ(atPayment, loan.csv(ExportedReport::Schedule, future.payment, future.every));
        }
        // One second schedule at most.
        for (const char* id : {"schedule-at-payment", "schedule-every"}) {
            if (!future.second() || future.table() != std::string(id) + "-table") {
                EXPECT_EQ(elementById(html, id), "");
            }
        }
    });
}

// The markup from `start` to the first `end` after it.
std::string between(const std::string& text, const std::string& start, const std::string& end) {
    const std::size_t from = text.find(start);
    if (from == std::string::npos) return {};
    return text.substr(from, text.find(end, from) - from);
}

double number(const Attributes& tag, const std::string& name) { return std::stod(tag.at(name)); }

// A chart axis as drawn: its labelled ticks' values and their positions, taken as a straight
// line through the first and the last.
struct DrawnAxis {
    double value0 = 0, position0 = 0, value1 = 1, position1 = 1;
    double at(double value) const { return position0 + (value - value0) * (position1 - position0) / (value1 - value0); }
};

DrawnAxis drawnAxis(const std::string& group, const std::string& position) {
    const std::vector<Attributes> lines = startTags(group, "line");
    const std::vector<Attributes> labels = startTags(group, "text");
    EXPECT_GE(labels.size(), 2u);
    EXPECT_EQ(lines.size(), labels.size());
    if (labels.size() < 2 || lines.size() != labels.size()) return {};
    return {number(labels.front(), "data-value"), number(lines.front(), position), number(labels.back(), "data-value"),
            number(lines.back(), position)};
}

// 2019-04-15 on the time axis: its year and the months and days before it.
double yearsOfIso(const std::string& iso) {
    const int year = std::stoi(iso.substr(0, 4));
    const int month = std::stoi(iso.substr(5, 2));
    const int day = std::stoi(iso.substr(8, 2));
    const int length = month == 2 ? (year % 4 == 0 ? 29 : 28) : MonthTable().days(month);
    return year + (month - 1 + static_cast<double>(day - 1) / length) / 12.0;
}

std::vector<std::pair<double, double>> polylinePoints(const Attributes& polyline) {
    std::vector<std::pair<double, double>> points;
    const std::string& text = polyline.at("points");
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string point = text.substr(at, end - at);
        const std::size_t comma = point.find(',');
        points.emplace_back(std::stod(point.substr(0, comma)), std::stod(point.substr(comma + 1)));
        at = end + 1;
    }
    return points;
}

// Positions are written with one decimal; the axes' own ticks are rounded the same way.
constexpr double kDrawnWithin = 0.15;

// Each line of the balance chart goes through the balances of its table at their dates, by the
// chart's own labelled axes: the recorded one with a marker on every payment, the future ones
// from the balance now to the payoff.
TEST(LoanHtml, TheBalanceChartDrawsTheTablesBalancesAtTheirDates) {
    forEachPage([](const Specimen& specimen, const Future& future, PagedLoan& loan, const std::string& html) {
        const std::string svg = between(html, "<svg class=\"chart\" id=\"balance-chart\"", "</svg>");
        ASSERT_FALSE(svg.empty());
        const DrawnAxis rows = drawnAxis(between(svg, "<g class=\"value-axis\"", "</g>"), "y1");
        const DrawnAxis columns = drawnAxis(between(svg, "<g class=\"time-axis\"", "</g>"), "x1");

        struct Line {
            const char* name;
            std::vector<CsvRecord> rows;
        };
        std::vector<Line> lines = {{"line recorded", loan.csv(ExportedReport::Payments)}};
        if (specimen.label != "too low") lines.push_back({"line at-minimum", loan.csv(ExportedReport::Schedule)});
        if (future.second())
            lines.push_back({"line at-payment", loan.csv(ExportedReport::Schedule, future.payment, future.every)});
        std::vector<Attributes> polylines = startTags(svg, "polyline");
        ASSERT_EQ(polylines.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i].name);
            EXPECT_EQ(polylines[i].at("class"), lines[i].name);
            const std::vector<std::pair<double, double>> points = polylinePoints(polylines[i]);
            ASSERT_EQ(points.size(), lines[i].rows.size());
            for (std::size_t k = 0; k < points.size(); ++k) {
                const CsvRecord& row = lines[i].rows[k];
                EXPECT_NEAR(points[k].first, columns.at(yearsOfIso(row.at(1))), kDrawnWithin) << row.at(1);
                EXPECT_NEAR(points[k].second, rows.at(std::stod(row.at(6))), kDrawnWithin) << row.at(6);
            }
        }
        // A marker on every payment, dated, with its balance as the table shows it.
        const std::vector<Attributes> markers = startTags(svg, "circle");
        const std::vector<CsvRecord>& recorded = lines.front().rows;
        ASSERT_EQ(markers.size(), recorded.size() - 1);
        for (std::size_t k = 0; k < markers.size(); ++k) {
            EXPECT_EQ(markers[k].at("data-date"), recorded[k + 1].at(1));
            EXPECT_EQ(markers[k].at("data-balance"), recorded[k + 1].at(6));
            EXPECT_NEAR(number(markers[k], "cx"), polylinePoints(polylines[0])[k + 1].first, kDrawnWithin);
            EXPECT_NEAR(number(markers[k], "cy"), polylinePoints(polylines[0])[k + 1].second, kDrawnWithin);
        }
    });
}

TEST(LoanHtml, TheBalanceChartsAxesAreInYearsAndDollarsWithRoundTicks) {
    PagedLoan house(kHouse);
    payTheTour(house);
    const std::string svg = between(house.html(), "<svg class=\"chart\" id=\"balance-chart\"", "</svg>");
    std::vector<std::string> dollars;
    for (const Attributes& label : startTags(between(svg, "<g class=\"value-axis\"", "</g>"), "text"))
        dollars.push_back(label.at("data-value"));
    EXPECT_EQ(dollars, (std::vector<std::string>{"0.0", "20000.0", "40000.0", "60000.0", "80000.0", "100000.0", "120000.0"}));
    const std::string valueAxis = between(svg, "<g class=\"value-axis\"", "</g>");
    EXPECT_NE(valueAxis.find(">$120,000</text>"), std::string::npos);
    EXPECT_NE(valueAxis.find(">$0</text>"), std::string::npos);
    std::vector<std::string> years;
    for (const Attributes& label : startTags(between(svg, "<g class=\"time-axis\"", "</g>"), "text"))
        years.push_back(label.at("data-value"));
    // From March 2019 to August 2046: every fifth year.
    EXPECT_EQ(years, (std::vector<std::string>{"2020.0", "2025.0", "2030.0", "2035.0", "2040.0", "2045.0"}));
    EXPECT_NE(svg.find(">2045</text>"), std::string::npos);
}

// The year chart's bars are each calendar year's principal and interest as the tables add up:
// the recorded payments', then the schedule's (at the chosen payment when there is one).
TEST(LoanHtml, EachYearsBarsAddUpTheTablesFiguresOfThatYear) {
    forEachPage([](const Specimen& specimen, const Future& future, PagedLoan& loan, const std::string& html) {
        using Sums = std::map<std::string, std::int64_t>;
        std::map<int, Sums> expected;
        auto add = [&](const std::vector<CsvRecord>& rows, const std::string& kind) {
            for (std::size_t k = 1; k < rows.size(); ++k) {
                Sums& sums = expected[std::stoi(rows[k].at(1).substr(0, 4))];
                sums[kind + "-principal"] += centsOf(rows[k].at(3));
                sums[kind + "-interest"] += centsOf(rows[k].at(4));
            }
        };
        add(loan.csv(ExportedReport::Payments), "recorded");
        if (future.second() || specimen.label != "too low")
            add(loan.csv(ExportedReport::Schedule, future.payment, future.every), "future");

        const std::string svg = between(html, "<svg class=\"chart\" id=\"years-chart\"", "</svg>");
        std::map<int, Sums> drawn;
        const std::string bars = between(svg, "<g class=\"bars\"", "<g class=\"legend\"");
        for (std::size_t at = bars.find("<g class=\"year\""); at != std::string::npos;
             at = bars.find("<g class=\"year\"", at + 1)) {
            const std::string bar = bars.substr(at, bars.find("</g>", at) - at);
            Sums& sums = drawn[std::stoi(startTags(bar, "g").front().at("data-year"))];
            for (const Attributes& rect : startTags(bar, "rect")) sums[rect.at("class")] = centsOf(rect.at("data-amount"));
        }
        // Years without payments are bars of nothing.
        std::map<int, Sums> shown;
        for (const auto& [year, sums] : drawn)
            if (!sums.empty()) shown[year] = sums;
        EXPECT_EQ(shown, expected);
        // The table beside the chart holds the same figures.
        for (const std::vector<std::string>& row : tableBody(elementById(html, "years-table"))) {
            ASSERT_EQ(row.size(), 5u);
            const Sums& sums = expected[std::stoi(row[0])];
            const char* const kinds[] = {"recorded-principal", "recorded-interest", "future-principal", "future-interest"};
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(row[static_cast<std::size_t>(k) + 1], sums.count(kinds[k]) ? shownCents(sums.at(kinds[k])) : "")
                    << row[0] << " " << kinds[k];
        }
    });
}

// Beside the chart: where each payment pays the loan off, in how many payments, and the interest
// to payoff at each (the schedule's interest column added up), with what the chosen one saves.
TEST(LoanHtml, ThePayoffComparisonGivesBothPayoffsTheMonthsSavedAndTheInterest) {
    struct Case {
        std::string typed;
        std::string lastPayment;  // at the chosen payment
        std::string payments;
        std::string saving;
    };
    const std::vector<Case> cases = {
        {"1500", "2031-01-15", "136",
         "At 1500.00 a month the loan is paid off 187 months sooner, with 96315.05 less interest to pay than at the "
         "minimum payment."},
        {"960", "2064-03-15", "534", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PagedLoan house(kHouse);
        payTheTour(house);
        const float payment = typedPaymentAmount(c.typed).value();
        const std::string html = house.html(payment);
        auto interestTo = [&](std::optional<float> at) {
            std::int64_t cents = 0;
            const std::vector<CsvRecord> rows = house.csv(ExportedReport::Schedule, at);
            for (std::size_t k = 1; k < rows.size(); ++k) cents += centsOf(rows[k].at(4));
            return cents;
        };
        EXPECT_EQ(startTags(elementById(html, "payoff-comparison"), "time").at(0).at("datetime"), "2046-08-15");
        EXPECT_EQ(figure(html, "last-payment-0"), "AUGUST, 2046");
        EXPECT_EQ(startTags(elementById(html, "payoff-comparison"), "time").at(1).at("datetime"), c.lastPayment);
        EXPECT_EQ(figure(html, "payments-0"), "323");
        EXPECT_EQ(figure(html, "payments-1"), c.payments);
        EXPECT_EQ(figure(html, "payments-difference"), std::to_string(323 - std::stoi(c.payments)));
        EXPECT_EQ(figure(html, "interest-0"), shownCents(interestTo(std::nullopt)));
        EXPECT_EQ(figure(html, "interest-1"), shownCents(interestTo(payment)));
        EXPECT_EQ(figure(html, "interest-difference"), shownCents(interestTo(std::nullopt) - interestTo(payment)));
        if (!c.saving.empty()) {
            EXPECT_EQ(figure(html, "payoff-saving"), c.saving);
        }
    }
    // Less than the minimum payment takes longer and costs more.
    PagedLoan house(kHouse);
    payTheTour(house);
    const std::string saving = figure(house.html(960.0f), "payoff-saving");
    EXPECT_EQ(saving.substr(0, saving.find(" with")), "At 960.00 a month the loan is paid off 211 months later,");
    EXPECT_NE(saving.find(" more interest to pay"), std::string::npos);
    // Without a chosen payment: the minimum payment's column alone.
    const std::string alone = house.html();
    EXPECT_EQ(figure(alone, "payments-0"), "323");
    EXPECT_EQ(elementById(alone, "payments-1"), "");
    EXPECT_EQ(elementById(alone, "payoff-saving"), "");
}

// 2133.14 typed is a single one step from the minimum payment 2133.14 stored: the comparison at
// it is the minimum payment's against itself, to the cent.
TEST(LoanHtml, APaymentTypedAsTheMinimumPaymentComparesTheMinimumPaymentWithItself) {
    PagedLoan loan(LoanTerms{.name = "HOUSE", .kind = LoanKind::Monthly, .originMonthDay = 315, .originYear = 2019,
                             .balance = 250000.0, .rate = 6.5f, .escrow = 425.0f, .minimumPayment = 2133.14f});
    const std::string html = loan.html(typedPaymentAmount("2133.14"));
    EXPECT_EQ(figure(html, "payments-0"), "292");
    EXPECT_EQ(figure(html, "payments-1"), "292");
    EXPECT_EQ(figure(html, "payments-difference"), "0");
    EXPECT_EQ(figure(html, "interest-1"), figure(html, "interest-0"));
    EXPECT_EQ(figure(html, "interest-difference"), "0.00");
    EXPECT_TRUE(html == loan.html(2133.14f)) << "the page is not the one at the minimum payment stored";
}

// With --every, the schedule every 14 days or twice a month stands beside the minimum payment's:
// its payoff, its payments, the calendar months to payoff of each (from September 2019) and the
// months sooner, and the interest saved, in figures and in words; the balance chart draws it and
// names it. The tour loan's figures are those of its CSV (schedule_every_test.cpp).
TEST(LoanHtml, AScheduleEveryFourteenDaysOrTwiceAMonthIsComparedWithTheMinimumPayments) {
    struct Case {
        PaymentFrequency every;
        std::optional<float> payment;
        std::string heading;
        std::string lastPayment;
        std::string payments;
        std::string months;
        std::string sooner;
        std::string interest;
        std::string saved;
        std::string saving;
        std::string section;
    };
    const std::vector<Case> cases = {
        {PaymentFrequency::EveryFourteenDays, std::nullopt, "At 525.00 every 14 days", "2040-04-01", "536", "247", "76",
         "110099.10", "41928.44",
         "At 525.00 every 14 days the loan is paid off 76 months sooner, with 41928.44 less interest to pay than at the "
         "minimum payment.",
         "Future schedule every 14 days at half the minimum payment (525.00 every 14 days)"},
        {PaymentFrequency::TwiceAMonth, std::nullopt, "At 525.00 twice a month", "2046-08-15", "646", "323", "0",
         "151966.12", "61.42",
         "At 525.00 twice a month the loan is paid off in the same month, with 61.42 less interest to pay than at the "
         "minimum payment.",
         "Future schedule twice a month at half the minimum payment (525.00 twice a month)"},
        {PaymentFrequency::EveryFourteenDays, 700.0f, "At 700.00 every 14 days", "", "", "", "", "", "", "",
         "Future schedule every 14 days at a payment of your choosing (700.00 every 14 days)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        PagedLoan house(kHouse);
        payTheTour(house);
        const std::string html = house.html(c.payment, c.every);
        const std::vector<CsvRecord> rows = house.csv(ExportedReport::Schedule, c.payment, c.every);
        std::int64_t interest = 0;
        for (std::size_t k = 1; k < rows.size(); ++k) interest += centsOf(rows[k].at(4));
        const std::string comparison = elementById(html, "payoff-comparison");
        EXPECT_NE(comparison.find("<th scope=\"col\">Payoff</th><th scope=\"col\">At the minimum payment, 1050.00</th>"
                                  "<th scope=\"col\">" + c.heading + "</th><th scope=\"col\">Difference</th>"),
                  std::string::npos);
        EXPECT_NE(comparison.find("<th scope=\"row\">Payments to payoff</th>"), std::string::npos);
        EXPECT_EQ(startTags(comparison, "time").at(1).at("datetime"), rows.back().at(1));
        EXPECT_EQ(figure(html, "payments-0"), "323");
        EXPECT_EQ(figure(html, "payments-1"), rows.back().at(0));
        EXPECT_EQ(figure(html, "payments-difference"), "");
        EXPECT_EQ(figure(html, "months-0"), "323");
        EXPECT_EQ(figure(html, "interest-0"), "152027.54");
        EXPECT_EQ(figure(html, "interest-1"), shownCents(interest));
        EXPECT_EQ(figure(html, "interest-difference"), shownCents(centsOf("152027.54") - interest));
        if (!c.lastPayment.empty()) {
            EXPECT_EQ(rows.back().at(1), c.lastPayment);
            EXPECT_EQ(figure(html, "payments-1"), c.payments);
            EXPECT_EQ(figure(html, "months-1"), c.months);
            EXPECT_EQ(figure(html, "months-difference"), c.sooner);
            EXPECT_EQ(figure(html, "interest-1"), c.interest);
            EXPECT_EQ(figure(html, "interest-difference"), c.saved);
            EXPECT_EQ(figure(html, "payoff-saving"), c.saving);
        } else {
            // Months from September 2019 to the last payment's month.
            const int months = (std::stoi(rows.back().at(1).substr(0, 4)) - 2019) * 12 +
                               std::stoi(rows.back().at(1).substr(5, 2)) - 9;
            EXPECT_EQ(figure(html, "months-1"), std::to_string(months));
            EXPECT_EQ(figure(html, "months-difference"), std::to_string(323 - months));
        }
        EXPECT_EQ(figure(html, "schedule-every-heading"), c.section);
        EXPECT_EQ(elementById(html, "schedule-at-payment"), "");
        // The balance chart's third line, named in its legend and its description.
        const std::string svg = between(html, "<svg class=\"chart\" id=\"balance-chart\"", "</svg>");
        EXPECT_EQ(startTags(svg, "polyline").at(2).at("class"), "line at-payment");
        EXPECT_NE(between(svg, "<g class=\"legend\"", "</g>\n</svg>").find(">" + c.heading + "</text>"), std::string::npos);
        EXPECT_NE(figure(html, "balance-chart-desc")
                      .find(" At " + c.heading.substr(3) + " (short dashes, lighter) it falls to 0.00 on " +
                            rows.back().at(1) + ", after " + rows.back().at(0) + " more payments."),
                  std::string::npos);
        // The years chart's bars to come, named in its legend with how often they are paid.
        const std::string bars = between(html, "<svg class=\"chart\" id=\"years-chart\"", "</svg>");
        for (const std::string part : {"Principal at ", "Interest at "})
            EXPECT_NE(bars.find(">" + part + c.heading.substr(3) + "</text>"), std::string::npos) << part;
    }
}

// Half a minimum payment too low to pay the loan off, or a payment chosen, gives no page; a
// minimum payment too low for the monthly schedule still gives the page with the half that pays.
TEST(LoanHtml, AScheduleEveryFourteenDaysThatNeverPaysGivesNoPage) {
    PagedLoan house(kHouse);
    payTheTour(house);
    const TaskResult chosen = house.page(400.0f, PaymentFrequency::EveryFourteenDays);
    EXPECT_EQ(chosen.exitStatus, 1);
    EXPECT_EQ(chosen.standardOutput, "");
    EXPECT_EQ(chosen.standardError, "pennywardston: HOUSE.MLY: a payment of 400.00 every 14 days is too low for a "
                                    "schedule (it never pays the loan off)\n");
    house.changeHeader(800.0f);
    const TaskResult half = house.page(std::nullopt, PaymentFrequency::EveryFourteenDays);
    EXPECT_EQ(half.exitStatus, 1);
    EXPECT_EQ(half.standardError, "pennywardston: HOUSE.MLY: half the minimum payment, 400.00 every 14 days, is too "
                                  "low for a schedule (it never pays the loan off)\n");
    // 450.00 beats 14 days' 331.32 interest and 96.92 escrow where 900.00 a month does not beat a month's.
    house.changeHeader(900.0f);
    const std::string html = house.html(std::nullopt, PaymentFrequency::EveryFourteenDays);
    EXPECT_EQ(figure(html, "payoff-month"), "CHANGE YOUR MINIMUM PAYMENT - IT'S TOO LOW TO PAY YOUR INTEREST");
    EXPECT_EQ(figure(html, "last-payment-0"), "never");
    EXPECT_EQ(tableBody(elementById(html, "schedule-every-table")),
              house.csv(ExportedReport::Schedule, std::nullopt, PaymentFrequency::EveryFourteenDays));
    EXPECT_EQ(elementById(html, "payoff-saving"), "");
}

// One file with all it needs: nothing loaded from anywhere, no script; charts named for screen
// readers; tables with captions and headings that repeat on paper; long tables folded.
TEST(LoanHtml, ThePageIsSelfContainedAccessibleAndPrintable) {
    for (const Specimen& specimen : kSpecimens) {
        SCOPED_TRACE(specimen.label);
        PagedLoan loan(specimen.terms);
        specimen.payments(loan);
        const std::string html = loan.html(1500.0f);
        EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">", 0), 0u);
        EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
        for (const char* banned : {"<script", "<link", "<img", "<iframe", "<object", "<embed", "@import", "src=",
                                   "http:", "https:", "file:", "data:", "//", "javascript", "onload", "onclick"})
            EXPECT_EQ(html.find(banned), std::string::npos) << banned;
        // The only references are to the page's own patterns.
        for (const char* reference : {"href=\"", "url("})
            for (std::size_t at = html.find(reference); at != std::string::npos; at = html.find(reference, at + 1))
                EXPECT_EQ(html[at + std::string(reference).size()], '#') << html.substr(at, 40);

        const std::vector<Attributes> charts = startTags(html, "svg");
        ASSERT_EQ(charts.size(), 2u);
        for (const Attributes& chart : charts) {
            EXPECT_EQ(chart.at("role"), "img");
            const std::string& names = chart.at("aria-labelledby");
            EXPECT_EQ(names, chart.at("id") + "-title " + chart.at("id") + "-desc");
            EXPECT_FALSE(figure(html, chart.at("id") + "-title").empty());
            EXPECT_FALSE(figure(html, chart.at("id") + "-desc").empty());
        }
        const std::vector<Attributes> tables = startTags(html, "table");
        for (const Attributes& table : tables) {
            const std::string inside = elementById(html, table.at("id"));
            EXPECT_EQ(inside.rfind("\n<caption>", 0), 0u) << table.at("id");
            if (table.at("id") != "summary") {
                EXPECT_NE(inside.find("<thead>"), std::string::npos) << table.at("id");
            }
        }
        for (const Attributes& section : startTags(html, "section"))
            EXPECT_FALSE(figure(html, section.at("aria-labelledby")).empty());
        for (const char* print : {"@media print", "section { break-before: page; }", "thead { display: table-header-group; }"})
            EXPECT_NE(html.find(print), std::string::npos) << print;
    }
    // A schedule of 323 payments is folded; six payments are not.
    PagedLoan house(kHouse);
    payTheTour(house);
    const std::string html = house.html();
    EXPECT_NE(html.find("<details>\n<summary>Every payment to come (324 rows)</summary>\n<table id=\"schedule-table\">"),
              std::string::npos);
    EXPECT_NE(html.find("</h2>\n<table id=\"payments-table\">"), std::string::npos);
}

// A name the loan list takes may hold what HTML gives a meaning: it is shown as written, never
// read as markup.
TEST(LoanHtml, ALoansNameIsEscapedWhereverThePageShowsIt) {
    LoanTerms terms = kHouse;
    terms.name = "R&D";
    PagedLoan loan(terms);
    loan.pay(415, 2019, 1200.0f);
    const std::string html = loan.html();
    EXPECT_EQ(html.find("R&D"), std::string::npos);
    EXPECT_NE(html.find("<title>R&amp;D"), std::string::npos);
    EXPECT_NE(html.find("<h1>R&amp;D</h1>"), std::string::npos);
    // The charts' titles read, once the page is read as HTML, as written.
    EXPECT_EQ(figure(html, "balance-chart-title"), "The balance of R&D over time");
    EXPECT_EQ(figure(html, "years-chart-title"), "Each year's principal and interest of R&D");
}

TEST(LoanHtml, ALoanNotListedADamagedFileAJournalOrAPaymentThatNeverPaysGiveNoPageAndOneLine) {
    TempFolder folder;
    writeLoan(folder, kHouse);
    writeLoanWithPayments(folder, "TWIN.MLY", 2);
    writeLoanWithPayments(folder, "TWIN.DLY", 2);
    folder.writeFile("SHORT.MLY", std::string(100, 'x'));
    writeLoanWithPayments(folder, "HALF.MLY", 2);
    folder.writeFile(journalNameOf("HALF.MLY"), journalOfChange(folder.readFile("HALF.MLY"), {{3, stateRecord(1.0, 2.0f, 3.0f)}}));
    writeLoan(folder, "HUGE.MLY", headerRecord(1215, 1989, 150.0f),
              {paymentRecord(105, 1990, 1e300, 9.5f, 50.0f, 150.0f), stateRecord(400.0, 9.5f, 50.0f)});
    struct Case {
        std::string name;
        std::optional<float> payment;
        std::string error;
    };
    const std::string in = " in " + folder.path().string();
    const std::vector<Case> cases = {
        {"BOAT", std::nullopt, "BOAT: no such loan" + in},
        {"hose", std::nullopt, "hose: no such loan" + in},
        {"TWIN", std::nullopt, "TWIN: two loans have this name (TWIN.DLY and TWIN.MLY); give the file name"},
        {"SHORT", std::nullopt, "SHORT.MLY: not a loan file (100 bytes; a loan file has 12000)"},
        {"HALF", std::nullopt, "HALF.MLY: an interrupted change waits to be rolled back; starting pennywardston in this folder does it"},
        {"HUGE", std::nullopt, "HUGE.MLY: payment 1: the principal is infinite"},
        // 725.00 interest and 210.00 escrow on the opening balance.
        {"HOUSE", 935.0f, "HOUSE.MLY: a payment of 935.00 is too low for a schedule (it never pays the loan off)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TaskResult result = loanHtml(folder.handle(), c.name, c.payment);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError, "pennywardston: " + c.error + "\n");
    }
    EXPECT_EQ(loanHtml(folder.handle(), "HOUSE", 935.01f).exitStatus, 0);
    EXPECT_EQ(loanHtml(folder.handle(), "TWIN.DLY").exitStatus, 0);
}

// Every number a chart's markup places something at, as written.
std::vector<std::string> chartCoordinates(const std::string& html) {
    std::vector<std::string> coordinates;
    // Numbers stand apart by blanks and commas, and in a path by its commands (M, V, H).
    auto numbersIn = [&](const std::string& list) {
        std::string number;
        for (char c : list + " ") {
            if (std::string_view(" ,MVHLZ").find(c) == std::string_view::npos) {
                number += c;
            } else if (!number.empty()) {
                coordinates.push_back(number);
                number.clear();
            }
        }
    };
    for (const std::string_view name : {"svg", "line", "text", "rect", "circle", "polyline", "path"})
        for (const Attributes& tag : startTags(html, name))
            for (const auto& [attribute, value] : tag)
                if (attribute == "x" || attribute == "y" || attribute == "x1" || attribute == "y1" || attribute == "x2" ||
                    attribute == "y2" || attribute == "cx" || attribute == "cy" || attribute == "r" || attribute == "width" ||
                    attribute == "height" || attribute == "data-value" || attribute == "points" || attribute == "d" ||
                    attribute == "viewBox")
                    numbersIn(value);
    return coordinates;
}

// A damaged file's balance at the very end of the doubles (the largest double, shown to the
// cent, reads back as more than a double holds): its page is drawn, every place on its charts a
// finite number.
TEST(LoanHtml, ABalanceAtTheEndOfTheDoublesIsDrawnAtTheEdgeOfTheChart) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    TempFolder folder;
    const LoanRecord header = headerRecord(315, 2019, 1050.0f);
    writeLoan(folder, "TOP.MLY", header, {stateRecord(kLargest, 7.25f, 210.0f)});
    writeLoan(folder, "PAID.MLY", header,
              {paymentRecord(415, 2019, kLargest, 7.25f, 210.0f, 1050.0f), stateRecord(kLargest, 7.25f, 210.0f)});
    writeLoan(folder, "BOTTOM.MLY", header, {stateRecord(-kLargest, 7.25f, 210.0f)});
    struct Case {
        std::string name;
        std::string top;  // the row the first recorded balance is drawn on: the plot's top or its bottom
    };
    for (const Case& c : {Case{"TOP", "16.0"}, Case{"PAID", "16.0"}, Case{"BOTTOM", "312.0"}}) {
        SCOPED_TRACE(c.name);
        const TaskResult page = loanHtml(folder.handle(), c.name);
        ASSERT_EQ(page.exitStatus, 0) << page.standardError;
        const std::string& html = page.standardOutput;
        std::string lower = html;
        std::ranges::transform(lower, lower.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        EXPECT_EQ(lower.find("nan"), std::string::npos);
        EXPECT_EQ(lower.find("inf"), std::string::npos);
        const std::vector<std::string> coordinates = chartCoordinates(html);
        EXPECT_GT(coordinates.size(), 50u);
        for (const std::string& coordinate : coordinates) {
            char* end = nullptr;
            const double value = std::strtod(coordinate.c_str(), &end);
            EXPECT_TRUE(*end == '\0' && std::isfinite(value)) << coordinate;
        }
        const Attributes recorded = startTags(elementById(html, "balance-chart"), "polyline").at(0);
        EXPECT_EQ(recorded.at("points").substr(recorded.at("points").find(',') + 1, c.top.size()), c.top);
    }
}

// A minimum payment too low to pay the loan off still gives the page: the status screen's
// warning, no schedule at it, and the schedule at a payment that does.
TEST(LoanHtml, AMinimumPaymentTooLowGivesThePageWithTheWarningInPlaceOfItsSchedule) {
    PagedLoan house(kHouse);
    payTheTour(house);
    house.changeHeader(900.0f);
    const std::string html = house.html(1500.0f);
    EXPECT_EQ(figure(html, "payoff-month"), "CHANGE YOUR MINIMUM PAYMENT - IT'S TOO LOW TO PAY YOUR INTEREST");
    EXPECT_EQ(elementById(html, "early-payoff"), "");
    EXPECT_EQ(elementById(html, "schedule-table"), "");
    EXPECT_NE(html.find("<p>None: at 900.00 a month the loan is never paid off.</p>"), std::string::npos);
    EXPECT_EQ(figure(html, "last-payment-0"), "never");
    EXPECT_EQ(figure(html, "payments-1"), "136");
    EXPECT_EQ(elementById(html, "payments-difference"), "");
}

}  // namespace
}  // namespace pennywardston
