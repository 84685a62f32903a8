/*
 * Builds the strings that drawing uses from the loaded terminfo description. A capability is
 * looked up by name, tiparm fills in its numbers, and tputs passes the result byte by byte into a
 * string through a file-wide pointer. The terminfo calls work on whatever cur_term points at, so a
 * description must be loaded first; the entry point by type name loads one, runs the same build
 * and puts the previous one back.
 */
#include "terminal/terminal_controls.h"

#include <unistd.h>

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include "base/failure.h"
#include "terminal/terminal_capabilities.h"

namespace pennywardston {

namespace {

// tigetflag gives 0 for an absent flag and -1 for a name that is no flag; both count as false.
bool flag(const char* name) { return ::tigetflag(const_cast<char*>(name)) > 0; }

// tputs writes through a function of one character; it fills this string.
std::string* gPadded = nullptr;
int appendPadded(int character) {
    gPadded->push_back(static_cast<char>(character));
    return character;
}

// The string as the terminal is to receive it: its padding (a delay some terminals need) sent
// as tputs sends it.
std::string padded(const char* value) {
    if (value == nullptr) return {};
    std::string out;
    gPadded = &out;
    ::tputs(value, 1, appendPadded);
    gPadded = nullptr;
    return out;
}

std::string capability(const char* name) { return padded(capabilityString(name)); }

std::string withNumbers(const char* name, int first, int second = 0) {
    const char* value = capabilityString(name);
    // tiparm's result lies in storage its next call may overwrite, so padded copies it out at
    // once.
    return value == nullptr ? std::string{} : padded(::tiparm(value, first, second));
}

// setf and setb number the colours as the PC does (blue 1, red 4), setaf and setab as curses does
// (red 1, blue 4): swap those two bits.
int pcNumbered(int cursesColour) {
    // Red 1 becomes 4 and yellow 3 (binary 011) becomes 6 (110); bits 2 and 8 stay, so 9 becomes
    // 12.
    return (cursesColour & ~5) | ((cursesColour & 1) << 2) | ((cursesColour & 4) >> 2);
}

std::string colourString(const char* ansiName, const char* pcName, int cursesColour) {
    if (capabilityString(ansiName) != nullptr) return withNumbers(ansiName, cursesColour);
    return capabilityString(pcName) != nullptr ? withNumbers(pcName, pcNumbered(cursesColour)) : std::string{};
}

}  // namespace

TerminalControls terminalControls(ColourDepth depth) {
    TerminalControls controls;
    controls.depth = depth;
    controls.clear = capability("clear");
    controls.eraseLineEnd = capability("el");
    controls.erasesInColour = flag("bce");
    controls.reset = capability("sgr0");
    controls.bold = capability("bold");
    controls.blink = capability("blink");
    controls.giveBack = capability("cnorm") + capability("rmkx") + capability("rmcup");
    controls.enterLineDrawing = capability("smacs");
    controls.leaveLineDrawing = capability("rmacs");
    controls.lastCellScrolls = flag("am") && !flag("xenl");

    const int colours = depth == ColourDepth::kSixteen ? 16 : depth == ColourDepth::kEight ? 8 : 0;
    if (colours > 0) controls.blackBackground = colourString("setab", "setb", COLOR_BLACK);
    for (int colour = 0; colour < colours; ++colour)
        controls.foreground[static_cast<std::size_t>(colour)] = colourString("setaf", "setf", colour);

    // Slots run along the rows from 0: row 2, column 1 is slot 80, and cup, which also counts from
    // 0, gets (1, 0).
    for (int row = 1; row <= Screen::kRows; ++row)
        for (int column = 1; column <= Screen::kColumns; ++column)
            controls.moveTo[static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1)] =
                withNumbers("cup", row - 1, column - 1);
    const std::string oneRight = capability("cuf1");
    for (int column = 1; column <= Screen::kColumns; ++column) {
        controls.moveToColumn[static_cast<std::size_t>(column)] = withNumbers("hpa", column - 1);
        std::string right = withNumbers("cuf", column);
        // Repeated single steps win only when strictly shorter, or when cuf is absent. With a
        // 3-byte cuf1 and a 4-byte cuf, one column takes cuf1 (3 < 4) and two take cuf (6 > 4).
        if (!oneRight.empty() && (right.empty() || oneRight.size() * static_cast<std::size_t>(column) < right.size())) {
            right.clear();
            for (int step = 0; step < column; ++step) right += oneRight;
        }
        controls.moveRight[static_cast<std::size_t>(column)] = right;
    }
    return controls;
}

TerminalControls terminalControlsFor(const std::string& type) {
    TERMINAL* previous = cur_term;
    int error = 0;
    if (::setupterm(type.c_str(), STDOUT_FILENO, &error) != OK) {
        ::set_curterm(previous);
        throw Failure(FailureKind::DeviceIo, "the terminal type '" + type + "' is unknown");
    }
    const int colours = ::tigetnum(const_cast<char*>("colors"));
    const int pairs = ::tigetnum(const_cast<char*>("pairs"));
    // Foreground and background must come from the same family: setaf with only setb counts as no
    // colour.
    const bool hasColours = colours > 0 && pairs > 0 &&
                            ((capabilityString("setaf") != nullptr && capabilityString("setab") != nullptr) ||
                             (capabilityString("setf") != nullptr && capabilityString("setb") != nullptr));
    TerminalControls controls = terminalControls(colourDepthOf(hasColours, colours, pairs));
    // The strings are copies by now. Switching back first means the description being freed is no
    // longer the current one.
    TERMINAL* loaded = ::set_curterm(previous);
    ::del_curterm(loaded);
    return controls;
}

}  // namespace pennywardston
