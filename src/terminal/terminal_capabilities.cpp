/*
 * Loads a terminfo description, tests two of its strings and frees it again. capabilityString
 * reads whichever description is current, so one must be loaded before it is called.
 */
#include "terminal/terminal_capabilities.h"

#include <unistd.h>

#include <cstdlib>

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include "base/failure.h"

namespace pennywardston {

const char* capabilityString(const char* name) {
    // terminfo says -1 for a name that is not a string capability.
    char* value = ::tigetstr(const_cast<char*>(name));
    return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

void checkTerminalCanDraw() {
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') throw Failure(FailureKind::DeviceIo, "TERM is not set, so the terminal type is unknown");
    int error = 0;
    // With an error pointer setupterm returns on failure; given null it would print a message and
    // exit.
    if (::setupterm(type, STDOUT_FILENO, &error) != OK) {
        if (error == -1) throw Failure(FailureKind::DeviceIo, "no terminal descriptions (terminfo) were found");
        throw Failure(FailureKind::DeviceIo, std::string("the terminal type '") + type + "' is unknown");
    }
    // Kept as a bool because the strings go with the description, which is freed before either
    // outcome.
    const bool canDraw = capabilityString("cup") != nullptr && capabilityString("clear") != nullptr;
    ::del_curterm(cur_term);
    if (!canDraw)
        throw Failure(FailureKind::DeviceIo,
                      std::string("the terminal '") + type + "' cannot place the cursor or clear the screen");
}

}  // namespace pennywardston
