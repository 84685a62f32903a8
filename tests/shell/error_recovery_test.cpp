/*
 * Runs printer failures through the console and checks what the user sees and what the printer
 * finally receives. A test schedules a failure, queues a key and prints; the print call returns
 * only after the recovery screen has taken that key. The screen is then judged from the snapshot
 * made when the key was taken, because by the time the call returns it has been cleared. Esc and
 * the unknown error leave by a ProgramEnd exception instead, so those tests inspect the loan, the
 * colour and the screen after catching it.
 */
#include "shell/error_recovery.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/failure.h"
#include "console/printer_port.h"
#include "console/command_interpreter.h"
#include "console/console.h"
#include "shell/program_end.h"
#include "support/key_script.h"
#include "support/loan_files.h"
#include "support/virtual_console.h"
#include "support/virtual_device.h"

namespace pennywardston {
namespace {

using namespace testing::keys;
using testing::VirtualConsole;

class PrinterRecovery : public ::testing::Test {
protected:
    // Arming comes after both members exist, since the context is built on the console that the
    // handler is attached to.
    PrinterRecovery() : context(vc.console) { armErrorRecovery(context); }
    // The handler is taken off while the context is still alive; members are destroyed only after
    // this body has run.
    ~PrinterRecovery() override { vc.console.setPrinterFailureHandler(nullptr); }

    // Must stay declared before `context`, which is constructed from `vc.console`; members are
    // initialised in declaration order.
    VirtualConsole vc;
    ProgramContext context;
};

// The column is 1-based on row 12 and is a fixed value, not the result of centring: the
// 38-character paper message starts at 21, where the centring formula used for row 14 would give
// 22.
struct PrinterMessage {
    FailureKind code;
    int column;
    const char* text;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to live in the same
// namespace as the type; without it a failing case is printed as raw bytes.
void PrintTo(const PrinterMessage& message, std::ostream* out) { *out << "code " << static_cast<int>(message.code); }

class PrinterMessages : public PrinterRecovery, public ::testing::WithParamInterface<PrinterMessage> {};

TEST_P(PrinterMessages, AKeyRetriesTheFailedOperationOnceAndClearsTheScreen) {
    const PrinterMessage& message = GetParam();
    // Printed before the failure so that a retry repeating more than the failed operation would
    // show up as doubled text in the output.
    vc.console.printerPrint("BEFORE ");
    vc.printer.failWrite(0, message.code);
    queueKeys(vc.device, "x");
    vc.console.printerPrintLine("TOTAL   1,234.50");
    vc.console.printerPrintLine("AFTER");
    EXPECT_EQ(vc.printer.output(), "BEFORE TOTAL   1,234.50\r\nAFTER\r\n");

    // An ASSERT, because the next line indexes the first snapshot and must not run when no key was
    // taken.
    ASSERT_EQ(vc.device.keysTaken(), 1u);
    const Screen& shown = vc.device.screensAtKeys()[0];
    EXPECT_EQ(shown.text(12, message.column, static_cast<int>(std::string(message.text).size())), message.text);
    EXPECT_EQ(shown.colour(12, message.column), 31);
    EXPECT_EQ(shown.text(23, 65, 13), "<ESC> TO QUIT");
    EXPECT_EQ(shown.colour(23, 65), 15);
    EXPECT_EQ(shown.trimmedRow(1), "");
    EXPECT_EQ(shown.trimmedRow(14), "") << "a printer that is not a command has no last words";

    for (int row = 1; row <= Screen::kRows; ++row) EXPECT_EQ(vc.screen().trimmedRow(row), "") << row;
    // After a retry the colour is 15 again, so the program goes on in bright white; the paths that
    // end the program leave 7.
    EXPECT_EQ(vc.console.colour(), 15);
}

INSTANTIATE_TEST_SUITE_P(Codes, PrinterMessages,
                         ::testing::Values(PrinterMessage{FailureKind::PrinterNotReady, 21, "PUT PAPER IN PRINTER, THEN PRESS A KEY"},
                                           PrinterMessage{FailureKind::PrinterFault, 23, "TURN ON PRINTER, THEN PRESS A KEY"}));

// A printer command's stand-in: its first write fails with `code`, the command having said
// `lastWords`.
class CommandStandIn : public PrinterPort {
public:
    CommandStandIn(FailureKind code, std::string lastWords) : code_(code), lastWords_(std::move(lastWords)) {}
    // The first call throws before anything is appended, so a retried line appears in `output`
    // exactly once. The flag is set ahead of the throw, otherwise the retry would fail again
    // without end. A successful write clears `said_`, so `lastWords()` answers only for the latest
    // failure.
    void write(std::string_view bytes) override {
        if (!failed_) {
            failed_ = true;
            said_ = lastWords_;
            throw Failure(code_, "printer command lp: " + lastWords_);
        }
        said_.clear();
        output += bytes;
    }
    std::string lastWords() const override { return said_; }
    std::string output;

private:
    FailureKind code_;
    std::string lastWords_;
    std::string said_;
    bool failed_ = false;
};

struct LastWordsCase {
    FailureKind code;
    std::string lastWords;
    std::string shown;  // on row 14, centred
};

void PrintTo(const LastWordsCase& words, std::ostream* out) { *out << "code " << static_cast<int>(words.code) << ": " << words.shown; }

// Does not build on PrinterRecovery, because the console here needs its own PrinterPort, one that
// has last words to report.
class PrinterCommandMessages : public ::testing::TestWithParam<LastWordsCase> {};

TEST_P(PrinterCommandMessages, ShowTheCommandsLastWordsOnRow14InGrey) {
    const LastWordsCase& words = GetParam();
    testing::TempFolder folder;
    VirtualDevice device;
    CommandStandIn printer(words.code, words.lastWords);
    CommandInterpreter commands(folder.handle());
    Console console(device, printer, commands);
    ProgramContext context(console);
    armErrorRecovery(context);
    queueKeys(device, "x");
    console.printerPrintLine("TOTAL");
    EXPECT_EQ(printer.output, "TOTAL\r\n");

    ASSERT_EQ(device.keysTaken(), 1u);
    const Screen& shown = device.screensAtKeys()[0];
    const int length = static_cast<int>(words.shown.size());
    // For the 27 characters of "took nothing for 30 seconds" this gives 1 + 53 / 2 = 27: 26 blanks
    // on the left and 27 on the right, the odd one falling to the right.
    const int column = 1 + (80 - length) / 2;
    // Compares all 80 columns, so leftovers on either side of the words fail too.
    EXPECT_EQ(shown.text(14, 1, 80), std::string(column - 1, ' ') + words.shown + std::string(80 - (column - 1) - length, ' '));
    EXPECT_EQ(shown.colour(14, column), 7);
    EXPECT_EQ(shown.colour(14, column + length - 1), 7);
    // The message and its hint as without a command.
    EXPECT_EQ(shown.colour(12, words.code == FailureKind::PrinterNotReady ? 21 : 23), 31);
    EXPECT_EQ(shown.text(23, 65, 13), "<ESC> TO QUIT");
    EXPECT_EQ(shown.colour(23, 65), 15);
    EXPECT_EQ(console.colour(), 15);
    console.setPrinterFailureHandler(nullptr);
}

// The row holds at most 78 characters. The 100-character case keeps 60 A and 18 B and starts in
// column 2. With 76 A, the escape \x07 would need four more, 80 in total, so it is dropped whole
// and the text starts in column 3.
INSTANTIATE_TEST_SUITE_P(
    Words, PrinterCommandMessages,
    ::testing::Values(
        LastWordsCase{FailureKind::PrinterFault, "lp: The printer or class does not exist.", "lp: The printer or class does not exist."},
        LastWordsCase{FailureKind::PrinterNotReady, "took nothing for 30 seconds", "took nothing for 30 seconds"},
        // Cut at 78 columns.
        LastWordsCase{FailureKind::PrinterFault, std::string(60, 'A') + std::string(40, 'B'), std::string(60, 'A') + std::string(18, 'B')},
        // An escape that would not fit whole is left out, never cut to a wrong byte.
        LastWordsCase{FailureKind::PrinterFault, std::string(76, 'A') + "\x07", std::string(76, 'A')},
        // Another program's text never reaches the screen as control characters.
        LastWordsCase{FailureKind::PrinterFault, "\x1b[2Jlp: \x07rejected \xC3\xA9", "\\x1B[2Jlp: \\x07rejected \\xC3\\xA9"}));

TEST_F(PrinterRecovery, APrinterStillNotReadyBringsTheMessageBack) {
    vc.printer.failWrite(0, FailureKind::PrinterNotReady);
    // The retry fails with a different code, which shows that the message is chosen anew for each
    // failure; the third attempt succeeds, so two keys are used.
    vc.printer.failWrite(1, FailureKind::PrinterFault);
    queueKeys(vc.device, "ab");
    vc.console.printerPrintLine("LINE");
    EXPECT_EQ(vc.printer.output(), "LINE\r\n");
    ASSERT_EQ(vc.device.keysTaken(), 2u);
    EXPECT_EQ(vc.device.screensAtKeys()[1].text(12, 23, 33), "TURN ON PRINTER, THEN PRESS A KEY");
}

TEST_F(PrinterRecovery, EscEndsTheProgramClosingTheLoanWithTheScreenClearedInGrey) {
    testing::writeLoanWithPayments(vc.folder, "HOUSE.MLY", 2);
    context.openLoan = LoanFile::open(vc.folder.handle(), "HOUSE.MLY");
    vc.printer.failWrite(0, FailureKind::PrinterNotReady);
    queueKeys(vc.device, kEsc);
    try {
        vc.console.printerPrintLine("LINE");
        // Reached only if the print call returns; it records a fatal failure and leaves the test.
        FAIL() << "the program did not end";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 1);
        // What the printer said goes to standard error once the terminal is back.
        EXPECT_EQ(end.reason, "scheduled printer failure");
    }
    EXPECT_FALSE(context.openLoan.has_value());
    EXPECT_EQ(vc.printer.output(), "");
    EXPECT_EQ(vc.console.colour(), 7);
    for (int row = 1; row <= Screen::kRows; ++row) EXPECT_EQ(vc.screen().trimmedRow(row), "") << row;
    // The cell where the message began is grey as well, so the clearing itself was done in colour
    // 7, not just the colour set afterwards.
    EXPECT_EQ(vc.colour(12, 21), 7);
}

// The pause ends at the earlier of the key and three seconds: a key at 30 s gives 3.0, a key at 1
// s gives 1.0.
struct UnknownErrorCase {
    float keyAfterSeconds;
    double endsAfter;
};

void PrintTo(const UnknownErrorCase& pause, std::ostream* out) { *out << "key after " << pause.keyAfterSeconds << " s"; }

class UnknownError : public PrinterRecovery, public ::testing::WithParamInterface<UnknownErrorCase> {};

TEST_P(UnknownError, ShowsItsMessageForThreeSecondsOrUntilAKeyThenEnds) {
    testing::writeLoanWithPayments(vc.folder, "HOUSE.MLY", 2);
    context.openLoan = LoanFile::open(vc.folder.handle(), "HOUSE.MLY");
    queueKeysAt(vc.device, "k", GetParam().keyAfterSeconds);
    try {
        endWithUnknownError(context, "HOUSE.MLY: Input/output error");
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 1);
        EXPECT_EQ(end.reason, "HOUSE.MLY: Input/output error");
    }
    EXPECT_NEAR(vc.device.secondsElapsed(), GetParam().endsAfter, 0.02);
    // The screen as it stood during the pause.
    const Screen& shown = vc.device.presented();
    EXPECT_EQ(shown.text(12, 24, 31), "UNKNOWN ERROR - EXITING PROGRAM");
    EXPECT_EQ(shown.colour(12, 24), 31);
    EXPECT_EQ(shown.trimmedRow(13), "");
    // Then the end: loan closed, screen cleared in grey.
    EXPECT_FALSE(context.openLoan.has_value());
    // Reads the console's current screen, already cleared, whereas `presented()` above still holds
    // the message.
    EXPECT_EQ(vc.screen().trimmedRow(12), "");
    EXPECT_EQ(vc.console.colour(), 7);
}

INSTANTIATE_TEST_SUITE_P(Pauses, UnknownError,
                         ::testing::Values(UnknownErrorCase{30.0f, 3.0}, UnknownErrorCase{1.0f, 1.0}));

}  // namespace
}  // namespace pennywardston
