// TerminalDevice: keys and waiting. Everything the terminal sends is read into the key decoder's
// queue as it comes, also while the program sleeps; a wait blocks in poll(2) until input, the
// deadline or a signal, and never spins the processor. A resize and Ctrl-L are acted on here and
// never reach the program. Taking the terminal and drawing are in terminal_device.cpp.
#include "terminal/terminal_device.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "os/monotonic_clock.h"
#include "os/terminal_signals.h"

namespace pennywardston {

namespace {

// Ctrl-L: the terminal's picture is drawn again whole; no key of the program.
constexpr int kRedrawKey = 12;

}  // namespace

int TerminalDevice::drainInput() {
    int codes = 0;
    for (;;) {
        int code = ::wgetch(stdscr);
        if (code == ERR) break;
        ++codes;
        if (code == KEY_RESIZE) {
            handleResize();
            continue;
        }
        if (code == kRedrawKey) {
            // Whatever another program wrote over the screen goes.
            redrawWhole();
            continue;
        }
        decoder_.feed(code);
    }
    decoder_.endOfBurst();
    // Keys typed at the size message were typed at a screen the user could not see.
    if (tooSmall_) decoder_.discardAll();
    return codes;
}

bool TerminalDevice::waitForInput(int milliseconds) {
    const long long deadline = monotonicMilliseconds() + milliseconds;
    for (;;) {
        long long remaining = deadline - monotonicMilliseconds();
        if (remaining < 0) remaining = 0;
        struct pollfd input {STDIN_FILENO, POLLIN, 0};
        int ready = ::poll(&input, 1, static_cast<int>(remaining));
        actOnSignal();
        if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            // The terminal has gone away: end as a hang-up would.
            terminal_signals::noteHangUp();
            actOnSignal();
        }
        if (ready > 0 || (ready < 0 && errno == EINTR)) {
            int codes = drainInput();
            if (!decoder_.empty()) return true;
            if (ready > 0 && codes == 0) {
                // Readable but nothing to read: do not turn this into a busy loop.
                struct timespec pauseTime {0, 10 * 1000000};
                ::nanosleep(&pauseTime, nullptr);
            }
        }
        if (ready == 0 || remaining == 0) return false;
    }
}

bool TerminalDevice::keyWaiting(int timeoutMs) {
    actOnSignal();
    if (decoder_.empty()) drainInput();
    if (!decoder_.empty()) return true;
    if (timeoutMs <= 0) return false;
    return waitForInput(timeoutMs);
}

std::string TerminalDevice::takeKey() {
    actOnSignal();
    if (decoder_.empty()) drainInput();
    return decoder_.take();
}

float TerminalDevice::clock() {
    actOnSignal();
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct tm local {};
    ::localtime_r(&now.tv_sec, &local);
    long double seconds = static_cast<long double>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) +
                          static_cast<long double>(now.tv_nsec) / 1.0e9L;
    return static_cast<float>(seconds);
}

void TerminalDevice::sleep(int milliseconds) {
    actOnSignal();
    const long long deadline = monotonicMilliseconds() + milliseconds;
    // Keys typed meanwhile are read into the queue, in order, so the wait does not spin on them.
    for (long long remaining = milliseconds; remaining > 0; remaining = deadline - monotonicMilliseconds())
        waitForInput(static_cast<int>(remaining));
}

}  // namespace pennywardston
