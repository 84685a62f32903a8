/*
 * Checks the text the payments report sends to the printer, whole for a small loan and page by
 * page for longer ones. A test writes a loan file into the run's folder first; ReportRun::print
 * then types the menu keys, loads that file and hands back what was printed. Expected text is
 * built with the helpers of report_run.h, which hold the heading, the column titles and the form
 * feed.
 */
#include "reports/payments_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "report_run.h"

namespace pennywardston {
namespace {

using namespace testing;

// Three payments of 120.00 (10.00 escrow) at 12 %: 1000.00 falls to 900.00, 799.00, 696.99.
void writeSmallLoan(ReportRun& run) {
    // Interest is a twelfth of 12 % of the balance: 1000.00 costs 10.00, so 120.00 less 10.00
    // interest and 10.00 escrow takes off 100.00. The state record holds the balance after the
    // last payment.
    writeLoan(run.vc.folder, ReportRun::kFile, headerRecord(1215, 2011, 120.0f),
              {paymentRecord(115, 2012, 1000.0, 12.0f, 10.0f, 120.0f),
               paymentRecord(215, 2012, 900.0, 12.0f, 10.0f, 120.0f),
               paymentRecord(305, 2012, 799.0, 12.0f, 10.0f, 120.0f), stateRecord(696.99, 12.0f, 10.0f)});
}

TEST(PaymentsReport, SmallLoanPrintsHeadingOpeningBalancePaymentsAndTotals) {
    ReportRun run;
    writeSmallLoan(run);
    const std::string expected =
        heading(kPaymentsColumns) +
        crlf("  OPENING BALANCE" + blanks(48) + "  1000.00") +
        crlf("  JAN 15, 2012       120.00       100.00    10.00    10.00          900.00") +
        crlf("  FEB 15, 2012       120.00       101.00     9.00    10.00          799.00") +
        crlf("  MAR 5, 2012        120.00       102.01     7.99    10.00          696.99") +
        crlf("") + crlf("") +
        crlf("  PRINCIPAL PAID:    303.01     84.2 PERCENT") +
        crlf("  INTEREST PAID:      26.99      7.5 PERCENT") +
        crlf("  ESCROW PAID:        30.00      8.3 PERCENT") +
        crlf("") +
        crlf("  TOTAL PAID:        360.00") + kEject;
    EXPECT_EQ(run.print(kAllPayments), expected);

    // Each column ends where its title ends.
    std::vector<std::string> lines = linesOf(expected);
    EXPECT_EQ(lines[5].size(), 74u);
    // Each end is the position, counted from 1, of a column's last character. A blank must follow
    // it, except at 74, where the line is over and there is no character to look at.
    for (std::size_t end : {27u, 40u, 49u, 58u, 74u}) {
        EXPECT_NE(lines[3][end - 1], ' ') << end;
        EXPECT_NE(lines[6][end - 1], ' ') << end;
        EXPECT_EQ(end == 74u ? ' ' : lines[6][end], ' ') << end;
    }
}

TEST(PaymentsReport, PaymentsInOneYearPrintWithoutAskingForTheYear) {
    ReportRun run;
    writeSmallLoan(run);
    std::string ofYear = run.print(kPaymentsOfYear);
    ReportRun all;
    writeSmallLoan(all);
    EXPECT_EQ(ofYear, all.print(kAllPayments));
    // The year question would stand here; with 2012 as the loan's one year it is not asked.
    EXPECT_EQ(run.vc.text(20, 41, 40), std::string(40, ' '));
    EXPECT_EQ(run.vc.device.keysLeft(), 0u);
}

TEST(PaymentsReport, PagesHoldFiftyDataLinesAndLateTotalsMoveToANewPage) {
    const std::string totals = "  PRINCIPAL PAID:";
    const std::string afterEmptyLines = "\r\n\r\n" + totals;
    struct Case {
        int payments;
        std::vector<int> pageLines;  // data lines on each page with payments
        std::string totalsPage;      // how a page of the totals alone begins ("" when there is none)
    };
    // The opening balance is a data line too, and the totals take seven lines with their two
    // leading empty ones: 42 payments give 43 + 7 = 50 and just fit, 43 give 51 and push the
    // totals on. After a full page of 50 the empty lines move to the new page as well.
    const std::vector<Case> cases = {
        {42, {43}, ""},     {43, {44}, totals},          {48, {49}, totals},
        {49, {50}, afterEmptyLines}, {50, {50, 1}, ""}, {99, {50, 50}, afterEmptyLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payments);
        ReportRun run;
        writeLoanWithPayments(run.vc.folder, ReportRun::kFile, c.payments);
        std::string output = run.print(kAllPayments);

        std::vector<std::string> pages;
        for (std::size_t start = 0, end; (end = output.find(kEject, start)) != std::string::npos; start = end + 3)
            pages.push_back(output.substr(start, end - start));
        ASSERT_EQ(pages.size(), c.pageLines.size() + (c.totalsPage.empty() ? 0 : 1));
        for (std::size_t p = 0; p < c.pageLines.size(); ++p) {
            SCOPED_TRACE(p);
            std::vector<std::string> lines = linesOf(pages[p]);
            ASSERT_GE(lines.size(), 5u);
            EXPECT_EQ(lines[0], blanks(39) + "CAR     ");
            EXPECT_EQ(lines[3], kPaymentsColumns);
            // The column titles are also 74 wide and begin with blanks, so counting starts after
            // the five heading lines; the totals lines are shorter.
            auto isData = [](const std::string& l) { return l.size() == 74 && l.rfind("  ", 0) == 0; };
            EXPECT_EQ(std::count_if(lines.begin() + 5, lines.end(), isData), c.pageLines[p]);
            EXPECT_EQ(pages[p].find(totals) != std::string::npos, p + 1 == pages.size());
        }
        if (!c.totalsPage.empty()) {
            EXPECT_EQ(pages.back().find(c.totalsPage), 0u);
        }
    }
}

}  // namespace
}  // namespace pennywardston
