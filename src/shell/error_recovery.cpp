#include "shell/error_recovery.h"

#include "base/colours.h"
#include "base/failure.h"
#include "base/pc_keys.h"
#include "base/standard_error.h"
#include "shell/program_end.h"

namespace pennywardston {

namespace {

constexpr int kExitAfterFailure = 1;

constexpr ScreenPosition kNotReadyMessage{12, 21};
constexpr ScreenPosition kFaultMessage{12, 23};
constexpr int kLastWordsRow = 14;
constexpr std::size_t kLastWordsWidth = 78;
constexpr ScreenPosition kQuitHint{23, 65};
constexpr ScreenPosition kUnknownErrorMessage{12, 24};

// Callers may pass a view of short-lived text: it is copied into ProgramEnd before the stack
// unwinds.
[[noreturn]] void endProgram(ProgramContext& context, std::string_view whatFailed = {}) {
    context.openLoan.reset();
    context.console.setColour(colour::kGrey);
    context.console.clearScreen();
    throw ProgramEnd{kExitAfterFailure, std::string(whatFailed)};
}

// What the printer command said last, centred under the message; text from another program, so
// nothing of it reaches the screen as a control character.
void showLastWords(Console& console, std::string_view lastWords) {
    // Cut at the last character that fits whole: an escape (\xNN) is never cut in two.
    std::string shown;
    for (char c : lastWords) {
        const std::string next = printableText(std::string_view(&c, 1));
        if (shown.size() + next.size() > kLastWordsWidth) break;
        shown += next;
    }
    console.setColour(colour::kGrey);
    console.moveTo(kLastWordsRow, 1 + (Screen::kColumns - static_cast<int>(shown.size())) / 2);
    console.print(shown);
}

}  // namespace

void armErrorRecovery(ProgramContext& context) {
    context.console.setPrinterFailureHandler([&context](FailureKind kind) { recoverFromPrinterFailure(context, kind); });
}

void recoverFromPrinterFailure(ProgramContext& context, FailureKind kind) {
    Console& console = context.console;
    console.clearScreen();
    console.setColour(colour::kBlinkingBrightWhite);
    if (kind == FailureKind::PrinterNotReady) {
        console.moveTo(kNotReadyMessage);
        console.printLine("PUT PAPER IN PRINTER, THEN PRESS A KEY");
    } else {
        console.moveTo(kFaultMessage);
        console.printLine("TURN ON PRINTER, THEN PRESS A KEY");
    }
    // Only a printer command has last words.
    if (const std::string lastWords = console.printerLastWords(); !lastWords.empty()) showLastWords(console, lastWords);
    console.setColour(colour::kBrightWhite);
    console.moveTo(kQuitHint);
    console.printLine("<ESC> TO QUIT");
    // The user gives up on the printer: what it said last goes to standard error.
    if (console.waitAnyKey() == pc_key::kEscape) endProgram(context, console.lastPrinterFailure());
    console.clearScreen();
    console.setColour(colour::kBrightWhite);
}

void endWithUnknownError(ProgramContext& context, std::string_view whatFailed) {
    Console& console = context.console;
    console.clearScreen();
    console.setColour(colour::kBlinkingBrightWhite);
    console.moveTo(kUnknownErrorMessage);
    console.print("UNKNOWN ERROR - EXITING PROGRAM");
    console.pause(3);
    console.setColour(colour::kGrey);
    endProgram(context, whatFailed);
}

}  // namespace pennywardston
