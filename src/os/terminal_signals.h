// The signals that end or stop the program while the terminal device holds the terminal, and the
// way the terminal is given back when the program cannot come back to the device to do it.
//
// SIGINT, SIGTERM, SIGHUP and SIGQUIT are only noted: the device acts on them at its next call
// (or at once while the program waits), so a loan-file change in progress is finished first. A
// second one before that gives the terminal back from inside the handler (the modes it had and
// the emergency reset) and ends the process by that signal, SIGKILLing first the process group
// of a command the program was waiting on (see setChildGroup). Ctrl-Z (SIGTSTP) is noted for the
// device to suspend, unless the program was started with it switched off (no job control), where
// nothing could resume it.
//
// Process-wide state, as a signal handler may touch nothing but plain data: for the one
// TerminalDevice, which installs the handler before curses starts and uninstalls it once the
// terminal is given back.
#pragma once

#include <sys/types.h>

#include <string>

namespace pennywardston::terminal_signals {

// Saves the terminal's modes, forgets any signal noted before and installs the handler (without
// SA_RESTART, so that a signal ends a wait in poll at once).
void install();
// The bytes that give the terminal back from inside the handler; none where they do not fit.
void setEmergencyReset(const std::string& bytes);
// Puts back the handlers install() found; the emergency reset and any signal noted are
// forgotten.
void uninstall();

// The ending signal noted, 0 for none.
int pending();
// The process group of a command the program waits on, for the second signal's way out; 0 once
// it has ended.
void setChildGroup(pid_t group);
// Notes a hang-up: the terminal has gone away.
void noteHangUp();
// True once for each Ctrl-Z noted.
bool takeSuspendRequest();

// Stops the process as Ctrl-Z does until the shell continues it (fg); the handler stays ours.
void stopUntilContinued();
// Ends the process by `signalNumber`, with status 128 + n where the signal does not end it.
[[noreturn]] void endBy(int signalNumber);

}  // namespace pennywardston::terminal_signals
