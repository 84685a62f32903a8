/*
 * Drives the console through a virtual device with a scripted keyboard, clock, screen and printer,
 * so that timing and failures are exact and repeatable. Keys are queued first, some for a set
 * second, then console calls consume them and the test checks the screen cells, the elapsed time
 * or the printer's output. The printer tests follow text through retries and through jobs, which
 * reach the printer whole or are abandoned.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "console/printer_job.h"
#include "shell/program_end.h"
#include "support/key_script.h"
#include "support/virtual_console.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;

// Two characters printed from column 5 fill columns 5 and 6 and leave the cursor at 7.
TEST(ConsoleScreen, ColourSurvivesClearingTheScreen) {
    VirtualConsole vc;
    vc.console.setColour(31);
    vc.console.clearScreen();
    vc.console.moveTo(3, 5);
    vc.console.print("AB");
    EXPECT_EQ(vc.text(3, 5, 2), "AB");
    EXPECT_EQ(vc.colour(3, 5), 31);
    EXPECT_EQ(vc.colour(3, 6), 31);
    EXPECT_EQ(vc.console.cursorColumn(), 7);
}

// From column 78 there is room for three characters, so "WXY" lands in 78 to 80 and "Z" is lost
// without wrapping to row 3. The two blanks and "Q" then show that output goes on at column 1 of
// that row.
TEST(ConsoleScreen, PrintLineMovesToColumnOneOfNextRowAndTextPastColumn80IsDropped) {
    VirtualConsole vc;
    vc.console.moveTo(2, 78);
    vc.console.printLine("WXYZ");
    EXPECT_EQ(vc.text(2, 78, 3), "WXY");
    EXPECT_EQ(vc.text(3, 1, 1), " ");
    EXPECT_EQ(vc.console.cursorRow(), 3);
    EXPECT_EQ(vc.console.cursorColumn(), 1);
    vc.console.printBlanks(2);
    vc.console.print("Q");
    EXPECT_EQ(vc.text(3, 1, 3), "  Q");
}

// Down is character 0 followed by "P". waitKey hands out the first half and keeps the second for
// the next waitKey, while readKeyNoWait goes past it to the "x" typed later.
TEST(ConsoleKeys, WaitingForOneKeyHoldsBackTheScanCode) {
    VirtualConsole vc;
    queueKeys(vc.device, kDown + "x");
    EXPECT_EQ(vc.console.waitKey(), '\0');
    // Reading without waiting does not see the held-back scan code.
    EXPECT_EQ(vc.console.readKeyNoWait(), "x");
    EXPECT_EQ(vc.console.waitKey(), 'P');
}

// Unlike waitKey, waitAnyKey drops the second half of a two-character key, which suits a prompt
// that ignores which key was pressed.
TEST(ConsoleKeys, WaitingForAnyKeyTakesTheWholeKey) {
    VirtualConsole vc;
    queueKeys(vc.device, kLeft + "x");
    EXPECT_EQ(vc.console.waitAnyKey(), '\0');
    // The Left arrow's "K" never reaches the next read as a typed letter.
    EXPECT_EQ(vc.console.waitKey(), 'x');
}

// A hundred empty reads must not use up the five seconds before the key is due; pollUntilKey then
// lets the time pass until it arrives.
TEST(ConsoleKeys, ReadingWithoutWaitingReturnsEmptyAgainAndAgain) {
    VirtualConsole vc;
    queueKeysAt(vc.device, "a", 5.0f);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(vc.console.readKeyNoWait(), "");
    EXPECT_LT(vc.device.secondsElapsed(), 5.0);
    EXPECT_EQ(vc.console.pollUntilKey(), "a");
}

// readKeyNoWait returns an arrow key whole, as two characters in one string, and keeps its place
// among the typed digits.
TEST(ConsoleKeys, TypeAheadKeepsTypedOrder) {
    VirtualConsole vc;
    queueKeys(vc.device, "12" + kUp + "3");
    EXPECT_EQ(vc.console.readKeyNoWait(), "1");
    EXPECT_EQ(vc.console.readKeyNoWait(), "2");
    EXPECT_EQ(vc.console.readKeyNoWait(), kUp);
    EXPECT_EQ(vc.console.waitKey(), '3');
}

// The pause notices the key at 1.5 seconds but does not consume it, so the following read still
// gets it.
TEST(ConsoleClock, PauseEndsOnAKeyThatThenReachesTheNextRead) {
    VirtualConsole vc;
    queueKeysAt(vc.device, "k", 1.5f);
    vc.console.pause(3);
    EXPECT_NEAR(vc.device.secondsElapsed(), 1.5, 0.02);
    EXPECT_EQ(vc.console.readKeyNoWait(), "k");
}

TEST(ConsoleClock, PauseWithoutAKeyLastsItsSeconds) {
    VirtualConsole vc;
    // Due long after the pause is over, so it cannot cut the pause short.
    queueKeysAt(vc.device, "k", 10.0f);
    vc.console.pause(3);
    EXPECT_GE(vc.device.secondsElapsed(), 2.99);
    EXPECT_LT(vc.device.secondsElapsed(), 3.1);
}

// The clock counts seconds since midnight and starts again at 86,400. Starting at 86,399, a wait
// of 3 seconds ends at about 2, so an end time computed by plain addition (86,402) would never be
// reached.
TEST(ConsoleClock, WaitsThatSpanMidnightEnd) {
    VirtualConsole vc(86399.0f);
    queueKeysAt(vc.device, "k", 100.0f);
    vc.console.waitSeconds(3.0f);
    EXPECT_GE(vc.device.secondsElapsed(), 2.99);
    EXPECT_LT(vc.device.secondsElapsed(), 3.1);
    EXPECT_LT(vc.console.readClock(), 10.0f);
    // The same for pause: 86,398.5 plus 2 seconds ends at about 0.5 on the next day.
    VirtualConsole later(86398.5f);
    queueKeysAt(later.device, "k", 100.0f);
    later.console.pause(2);
    EXPECT_GE(later.device.secondsElapsed(), 1.99);
    EXPECT_LT(later.device.secondsElapsed(), 2.1);
}

// An eject is a form feed followed by a line end of its own.
TEST(ConsolePrinter, LinesEndInCarriageReturnLineFeedAndEjectIsFormFeed) {
    VirtualConsole vc;
    vc.console.printerPrint("AB");
    vc.console.printerBlanks(3);
    vc.console.printerPrintLine("C");
    vc.console.printerEject();
    EXPECT_EQ(vc.printer.output(), "AB   C\r\n\f\r\n");
}

TEST(ConsolePrinter, AFailedOperationIsRetriedWholeAfterTheHandler) {
    VirtualConsole vc;
    std::vector<FailureKind> codes;
    vc.console.setPrinterFailureHandler([&](FailureKind code) { codes.push_back(code); });
    vc.console.printerPrintLine("ONE");
    // The numbers count writes from here on: the first attempt at "TWO" fails, the second fails as
    // well and the third gets through. The handler runs once per failure, and the output holds the
    // line a single time.
    vc.printer.failWrite(0, FailureKind::PrinterNotReady);
    vc.printer.failWrite(1, FailureKind::PrinterFault);
    vc.console.printerPrintLine("TWO");
    EXPECT_EQ(vc.printer.output(), "ONE\r\nTWO\r\n");
    EXPECT_EQ(codes, (std::vector<FailureKind>{FailureKind::PrinterNotReady, FailureKind::PrinterFault}));
}

TEST(ConsolePrinter, APrintoutIsOneJobAndAnOperationOutsideOneIsAJobOfItsOwn) {
    VirtualConsole vc;
    vc.console.printerPrintLine("ALONE");
    {
        PrinterJob printout(vc.console);
        vc.console.printerPrint("HEADING");
        {
            PrinterJob inner(vc.console);  // a printout printed as part of another stays in it
            vc.console.printerPrintLine(" LINE");
            inner.finish();
        }
        // Just "ALONE" has arrived: finishing the inner job does not send the outer one, which
        // remains open for the eject.
        EXPECT_EQ(vc.printer.jobs().size(), 1u);
        vc.console.printerEject();
        printout.finish();
    }
    EXPECT_EQ(vc.printer.jobs(), (std::vector<std::string>{"ALONE\r\n", "HEADING LINE\r\n\f\r\n"}));
    EXPECT_EQ(vc.printer.abandonedJobs(), 0);
}

TEST(ConsolePrinter, AJobWhoseEndFailsEndsAgainAfterTheHandlerAndArrivesOnce) {
    VirtualConsole vc;
    std::vector<FailureKind> codes;
    vc.console.setPrinterFailureHandler([&](FailureKind code) { codes.push_back(code); });
    // The end of the job fails once. finish() then ends it again without printing the lines anew,
    // so the job arrives with each line once.
    vc.printer.failNextJobEnd(FailureKind::PrinterFault);
    PrinterJob printout(vc.console);
    vc.console.printerPrintLine("ONE");
    vc.console.printerPrintLine("TWO");
    printout.finish();
    EXPECT_EQ(codes, std::vector<FailureKind>{FailureKind::PrinterFault});
    EXPECT_EQ(vc.console.lastPrinterFailure(), "scheduled printer failure at the end of a job");
    EXPECT_EQ(vc.printer.jobs(), std::vector<std::string>{"ONE\r\nTWO\r\n"});
}

TEST(ConsolePrinter, AJobCutShortByTheEndOfTheProgramIsAbandonedNotFinished) {
    VirtualConsole vc;
    // The exception leaves printerPrintLine from inside the handler, so finish() is skipped and
    // the job is destroyed while still unfinished.
    vc.console.setPrinterFailureHandler([](FailureKind) { throw ProgramEnd{1}; });
    vc.printer.failWrite(1, FailureKind::PrinterNotReady);
    try {
        PrinterJob printout(vc.console);
        vc.console.printerPrintLine("ONE");
        vc.console.printerPrintLine("TWO");
        printout.finish();
        FAIL() << "the printout went on";
    } catch (const ProgramEnd&) {
    }
    // "ONE" had been written without failure, yet it does not count as a job either: an unfinished
    // printout is dropped as a whole.
    EXPECT_TRUE(vc.printer.jobs().empty());
    EXPECT_EQ(vc.printer.abandonedJobs(), 1);
    // The next printout is a job of its own again.
    vc.console.setPrinterFailureHandler(nullptr);
    vc.console.printerPrintLine("NEXT");
    EXPECT_EQ(vc.printer.jobs(), std::vector<std::string>{"NEXT\r\n"});
}

// A kind other than the two printer ones goes straight to the caller as a Failure, without the
// handler.
TEST(ConsolePrinter, OtherFailuresAreNotRetried) {
    VirtualConsole vc;
    vc.console.setPrinterFailureHandler([](FailureKind) { FAIL() << "handler must not run"; });
    vc.printer.failWrite(0, FailureKind::DeviceIo);
    EXPECT_THROW(vc.console.printerPrintLine("X"), Failure);
}

// Waiting on an empty script throws, so a test that queues too few keys ends instead of hanging.
TEST(VirtualDeviceScript, WaitingWithNothingLeftToTypeEndsTheRun) {
    VirtualConsole vc;
    EXPECT_THROW(vc.console.waitKey(), ScriptExhausted);
    EXPECT_THROW(vc.console.pollUntilKey(), ScriptExhausted);
}

}  // namespace
}  // namespace pennywardston
