#include "shell/error_recovery.h"

#include "base/colours.h"
#include "base/failure.h"
#include "base/pc_keys.h"
#include "shell/program_end.h"

namespace pennywardston {

namespace {

constexpr int kExitAfterFailure = 1;

constexpr ScreenPosition kNotReadyMessage{12, 21};
constexpr ScreenPosition kFaultMessage{12, 23};
constexpr ScreenPosition kQuitHint{23, 65};
constexpr ScreenPosition kUnknownErrorMessage{12, 24};

[[noreturn]] void endProgram(ProgramContext& context, std::string_view whatFailed = {}) {
    context.openLoan.reset();
    context.console.setColour(colour::kGrey);
    context.console.clearScreen();
    throw ProgramEnd{kExitAfterFailure, std::string(whatFailed)};
}

}  // namespace

void armErrorRecovery(ProgramContext& context) {
    context.console.setPrinterFailureHandler([&context](int code) { recoverFromPrinterFailure(context, code); });
}

void recoverFromPrinterFailure(ProgramContext& context, int code) {
    Console& console = context.console;
    console.clearScreen();
    console.setColour(colour::kBlinkingBrightWhite);
    if (code == kPrinterNotReady) {
        console.moveTo(kNotReadyMessage);
        console.printLine("PUT PAPER IN PRINTER, THEN PRESS A KEY");
    } else {
        console.moveTo(kFaultMessage);
        console.printLine("TURN ON PRINTER, THEN PRESS A KEY");
    }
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
