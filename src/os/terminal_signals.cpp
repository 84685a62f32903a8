#include "os/terminal_signals.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <iterator>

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
        ::sigaction(kHandledSignals[i], &action, &gPreviousActions[i]);
        // Started where suspending was switched off (no job control): nothing could resume it.
        if (kHandledSignals[i] == SIGTSTP && gPreviousActions[i].sa_handler == SIG_IGN)
            ::sigaction(SIGTSTP, &gPreviousActions[i], nullptr);
    }
}

void setEmergencyReset(const std::string& bytes) {
    gEmergencyResetLength = bytes.size() < sizeof gEmergencyReset ? bytes.size() : 0;
    std::memcpy(gEmergencyReset, bytes.data(), gEmergencyResetLength);
}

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
    ::sigaction(SIGTSTP, &stop, &ours);
    ::raise(SIGTSTP);  // stopped here until the shell continues the program (fg)
    ::sigaction(SIGTSTP, &ours, nullptr);
}

void endBy(int signalNumber) {
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
    ::_exit(128 + signalNumber);
}

}  // namespace pennywardston::terminal_signals
