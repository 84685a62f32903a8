/*
 * Draws the farewell text on the console from top to bottom, then ends the run by throwing
 * ProgramEnd with status 0, so a caller never gets control back.
 */
#include "shell/exit_screen.h"

#include <string>

#include "base/colours.h"
#include "shell/program_end.h"

namespace pennywardston {

namespace {

constexpr const char* kNotice[] = {
    "",
    "Pennywardston 4.0 soon.  Among the new features will be bimonthly and",
    "biweekly payments (and payment calculations), extended print features, and",
    "more user-friendliness.  If you have any other suggestions how I can improve",
    "improve this program, send them to:",
    "",
};

constexpr const char* kContact[] = {
    "PENNYWARDSTON SUGGESTIONS",
    "SEE THE README FILE THAT CAME",
    "WITH THIS PROGRAM",
};

constexpr ScreenPosition kThanks{1, 23};
// The notice's first line is empty and takes row 3, so its text starts on row 4; its closing empty
// line sets the contact lines apart.
constexpr ScreenPosition kNoticeStart{3, 1};
constexpr int kContactIndent = 29;

}  // namespace

void showExitScreen(Console& console) {
    console.setColour(colour::kGrey);
    console.clearScreen();
    console.moveTo(kThanks);
    console.printLine("THANKS FOR USING THE PENNYWARDSTON");
    console.moveTo(kNoticeStart);
    for (const char* line : kNotice) console.printLine(line);
    for (const char* line : kContact) console.printLine(std::string(kContactIndent, ' ') + line);
    throw ProgramEnd{0};
}

}  // namespace pennywardston
