#include "os/terminal_signals.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>

#include "base/failure.h"

namespace pennywardston::terminal_signals {

namespace {

volatile sig_atomic_t gPendingSignal = 0;
volatile sig_atomic_t gSuspendPending = 0;
volatile sig_atomic_t gChildGroup = 0;
bool gHaveSavedModes = false;
struct termios gSavedModes;
char gEmergencyReset[256];
std::size_t gEmergencyResetLength = 0;

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};
struct sigaction gPreviousActions[std::size(kHandledSignals)];

void onSignal(int signalNumber) {
    if (signalNumber == SIGTSTP) {
        gSuspendPending = 1;
        return;
    }
    if (gPendingSignal == 0) {
        gPendingSignal = signalNumber;
        return;
    }
    // The program did not come back to the device after the first signal: end a command it
    // waits on, give the terminal back with what is safe inside a handler and end now.
    if (gChildGroup > 0) ::kill(-static_cast<pid_t>(gChildGroup), SIGKILL);
    if (gHaveSavedModes) ::tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
    if (gEmergencyResetLength > 0 && ::write(STDOUT_FILENO, gEmergencyReset, gEmergencyResetLength) < 0) {
        // Nothing more can be done for the terminal.
    }
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

}  // namespace

void install() {
    gHaveSavedModes = ::tcgetattr(STDIN_FILENO, &gSavedModes) == 0;
    gPendingSignal = 0;
    gSuspendPending = 0;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a signal must end a wait in poll at once
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
        bool installed = ::sigaction(kHandledSignals[i], &action, &gPreviousActions[i]) == 0;
        // Started where suspending was switched off (no job control): nothing could resume it.
        if (installed && kHandledSignals[i] == SIGTSTP && gPreviousActions[i].sa_handler == SIG_IGN)
            installed = ::sigaction(SIGTSTP, &gPreviousActions[i], nullptr) == 0;
        if (!installed) {
            // Without its handlers a Ctrl-C would leave the terminal in the program's modes:
            // the terminal is not taken at all.
            const int error = errno;
            for (std::size_t j = 0; j < i; ++j) ::sigaction(kHandledSignals[j], &gPreviousActions[j], nullptr);
            throw Failure(FailureKind::DeviceIo, std::string("cannot handle the terminal's signals: ") + std::strerror(error));
        }
    }
}

void setEmergencyReset(const std::string& bytes) {
    gEmergencyResetLength = bytes.size() < sizeof gEmergencyReset ? bytes.size() : 0;
    std::memcpy(gEmergencyReset, bytes.data(), gEmergencyResetLength);
}

// Putting back a handler that was in place cannot fail but for a bad signal number; there is
// nothing to do about it on the way out, so the results go unheard.
void uninstall() {
    gEmergencyResetLength = 0;
    gPendingSignal = 0;
    gSuspendPending = 0;
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i)
        ::sigaction(kHandledSignals[i], &gPreviousActions[i], nullptr);
}

int pending() { return gPendingSignal; }

void setChildGroup(pid_t group) { gChildGroup = group; }

void noteHangUp() { gPendingSignal = SIGHUP; }

bool takeSuspendRequest() {
    if (gSuspendPending == 0) return false;
    gSuspendPending = 0;
    return true;
}

void stopUntilContinued() {
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction ours {};
    // Not stopped at all rather than raising into our own handler again.
    if (::sigaction(SIGTSTP, &stop, &ours) != 0) return;
    ::raise(SIGTSTP);  // stopped here until the shell continues the program (fg)
    // Puts back the handler that was in place a moment ago: it cannot fail.
    ::sigaction(SIGTSTP, &ours, nullptr);
}

void endBy(int signalNumber) {
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
    ::_exit(128 + signalNumber);
}

}  // namespace pennywardston::terminal_signals
