/*
 * Drives the print menu with scripted keys on a loan file written beforehand, then reads back what
 * reached the printer and what stood on the screen. Each test writes its loan into a ReportRun,
 * whose print queues the keys, loads the file and runs the menu once, returning the printer's
 * output. The loan must therefore be written before print is called, and a failure handler or
 * failing write set before it too. The failure tests first print the same report undisturbed and
 * take its output as the measure.
 */
#include "reports/print_loan_information.h"

#include <gtest/gtest.h>

#include "report_run.h"
#include "shell/program_end.h"

namespace pennywardston {
namespace {

using namespace testing;

// Two payments in 1989, three in 1990, one in 1991; each of 100.00 takes 80.00 off the balance.
void writeThreeYearLoan(ReportRun& run, bool skip1990 = false) {
    // A payment record carries the balance before its payment, so the subtraction comes after
    // push_back: 5000.00 stands in the first record, 4840.00 in the third (January 1990), and
    // 4520.00 is left for the state record.
    std::vector<LoanRecord> records;
    double balance = 5000.0;
    const std::vector<std::pair<std::int16_t, std::int16_t>> dates = {
        {1105, 1989}, {1205, 1989}, {105, 1990}, {605, 1990}, {1205, 1990}, {105, 1991}};
    for (auto [monthDay, year] : dates) {
        // Skipping leaves out the 80.00 as well, so the balances still follow on from one another:
        // 4840.00 then stands in the 1991 record.
        if (skip1990 && year == 1990) continue;
        records.push_back(paymentRecord(monthDay, year, balance, 6.0f, 5.0f, 100.0f));
        balance -= 80.0;
    }
    records.push_back(stateRecord(balance, 6.0f, 5.0f));
    writeLoan(run.vc.folder, ReportRun::kFile, headerRecord(1015, 1989, 100.0f), records);
}

TEST(PrintMenu, IsDrawnOverTheLoanMenuAndEscPrintsNothing) {
    ReportRun run;
    writeThreeYearLoan(run);
    run.vc.console.moveTo(15, 1);
    run.vc.console.print("CHECK LOAN STATUS");
    EXPECT_EQ(run.print("2" + kEsc), "");
    // Screens are counted from 0 by the key about to be read, so number 1 is the menu after "2"
    // moved down and before Esc.
    const Screen& shown = run.vc.device.screensAtKeys().at(1);
    EXPECT_EQ(shown.text(15, 1, 17), "CHECK LOAN STATUS");
    EXPECT_EQ(shown.text(16, 41, 30), "PRINT PAYMENTS MADE FOR A YEAR");
    EXPECT_EQ(shown.text(17, 41, 23), "PRINT ALL PAYMENTS MADE");
    EXPECT_EQ(shown.text(18, 41, 29), "PRINT FUTURE PAYMENT SCHEDULE");
    // The current item has colour 14 and the others 7; "2" has moved it from the first row to the
    // second.
    EXPECT_EQ(shown.colour(16, 41), 7);
    EXPECT_EQ(shown.colour(17, 41), 14);
    EXPECT_EQ(shown.text(24, 1, 80), std::string(80, ' '));
}

TEST(PrintMenu, ALoanWithoutPaymentsPrintsNothingWhateverTheChoice) {
    for (const std::string& choice : {kPaymentsOfYear, kAllPayments, kSchedule}) {
        ReportRun run;
        writeLoan(run.vc.folder, ReportRun::kFile, headerRecord(1015, 1989, 100.0f),
                  {stateRecord(5000.0, 6.0f, 5.0f)});
        EXPECT_EQ(run.print(choice), "");
        // An empty script shows that the menu still took its keys, rather than returning before
        // asking.
        EXPECT_EQ(run.vc.device.keysLeft(), 0u);
    }
}

TEST(PrintMenu, YearQuestionTakesOnlyYearsWithPaymentsRange) {
    ReportRun run;
    writeThreeYearLoan(run);
    // 1988 and 1992 are refused and stay in the field until backspaced away.
    std::string output = run.print(kPaymentsOfYear + "1988\r\b\b\b\b1992\r\b\b\b\b1990\r");
    EXPECT_EQ(run.vc.device.keysLeft(), 0u);
    EXPECT_EQ(run.vc.text(20, 41, 23), "WHICH YEAR (1989-1991)?");
    EXPECT_EQ(run.vc.colour(20, 41), 7);
    // Keys 5 and 14 are the refused Enters; 23 the accepted one.
    EXPECT_EQ(run.vc.device.screensAtKeys().at(5).text(20, 66, 4), "1988");
    EXPECT_EQ(run.vc.device.screensAtKeys().at(14).text(20, 66, 4), "1992");
    EXPECT_EQ(run.vc.device.screensAtKeys().at(23).text(20, 66, 4), "1990");

    std::vector<std::string> lines = linesOf(output);
    // Five heading lines, the opening balance with three payments, two lines between, five lines
    // of totals and the form feed's line: 17.
    ASSERT_EQ(lines.size(), 5u + 4u + 2u + 5u + 1u);
    EXPECT_EQ(lines[5], "  OPENING BALANCE" + blanks(48) + "  4840.00");
    EXPECT_EQ(lines[6].substr(0, 16), "  JAN 5, 1990   ");
    EXPECT_EQ(lines[7].substr(0, 16), "  JUN 5, 1990   ");
    EXPECT_EQ(lines[8].substr(0, 16), "  DEC 5, 1990   ");
    EXPECT_EQ(lines[8].substr(63), "    4600.00");
    // Three payments of 1990 take 3 x 80.00 = 240.00 off the balance, which is 80 percent of the
    // 300.00 paid.
    EXPECT_EQ(lines[11], "  PRINCIPAL PAID:    240.00     80.0 PERCENT");
    EXPECT_EQ(lines[15], "  TOTAL PAID:        300.00");
}

TEST(PrintMenu, EscAtTheYearQuestionOrAYearWithoutPaymentsPrintsNothing) {
    ReportRun escaped;
    writeThreeYearLoan(escaped);
    EXPECT_EQ(escaped.print(kPaymentsOfYear + "19" + kEsc), "");
    EXPECT_EQ(escaped.vc.device.keysLeft(), 0u);

    ReportRun gap;
    writeThreeYearLoan(gap, true);
    // The range runs from the first payment's year to the last's, so 1990 is accepted although no
    // payment falls in it.
    EXPECT_EQ(gap.print(kPaymentsOfYear + "1990\r"), "");
    EXPECT_EQ(gap.vc.text(20, 41, 23), "WHICH YEAR (1989-1991)?");
    EXPECT_EQ(gap.vc.device.keysLeft(), 0u);
}

TEST(PrintMenu, EachReportArrivesWholeAsOneJob) {
    for (const std::string& keys : {kPaymentsOfYear + "1990\r", kAllPayments, kSchedule}) {
        SCOPED_TRACE(keys);
        ReportRun run;
        writeThreeYearLoan(run);
        const std::string& printed = run.print(keys);
        ASSERT_NE(printed, "");
        EXPECT_EQ(printed.substr(printed.size() - 3), kEject);
        // One job equal to the whole output rules out a report split over several jobs.
        EXPECT_EQ(run.vc.printer.jobs(), std::vector<std::string>{printed});
    }
}

TEST(PrintMenu, PrinterFailureMidReportRetriesThePieceAfterAKey) {
    ReportRun clean;
    writeThreeYearLoan(clean);
    const std::string expected = clean.print(kAllPayments);
    // The undisturbed run's count of writes places the failures below: the first write, an early
    // one, the middle and the last.
    const int writes = clean.vc.printer.writes();

    for (int failing : {0, 7, writes / 2, writes - 1}) {
        for (FailureKind code : {FailureKind::PrinterNotReady, FailureKind::PrinterFault}) {
            SCOPED_TRACE(std::to_string(failing) + " " + std::to_string(static_cast<int>(code)));
            ReportRun run;
            writeThreeYearLoan(run);
            std::vector<FailureKind> codes;
            run.vc.console.setPrinterFailureHandler([&](FailureKind failed) {
                codes.push_back(failed);
                run.vc.console.waitKey();
            });
            run.vc.printer.failWrite(failing, code);
            // The added "x" is the key the failure handler waits for. Equal output means the
            // failed piece was printed once, neither lost nor doubled.
            EXPECT_EQ(run.print(kAllPayments + "x"), expected);
            EXPECT_EQ(run.vc.printer.jobs(), std::vector<std::string>{expected});
            // A single entry shows that the second attempt at the piece went through.
            EXPECT_EQ(codes, std::vector<FailureKind>{code});
            EXPECT_EQ(run.vc.device.keysLeft(), 0u);
        }
    }
}

TEST(PrintMenu, EndingTheProgramAtAPrinterFailureStopsTheReportThere) {
    ReportRun clean;
    writeThreeYearLoan(clean);
    const std::string expected = clean.print(kSchedule);

    ReportRun run;
    writeThreeYearLoan(run);
    run.vc.console.setPrinterFailureHandler([](FailureKind) { throw ProgramEnd{1}; });
    run.vc.printer.failWrite(20, FailureKind::PrinterNotReady);
    EXPECT_THROW(run.print(kSchedule), ProgramEnd);
    const std::string& printed = run.vc.printer.output();
    EXPECT_LT(printed.size(), expected.size());
    // What was printed before the exception must be an exact beginning of the full report.
    EXPECT_EQ(expected.substr(0, printed.size()), printed);
}

}  // namespace
}  // namespace pennywardston
