/*
 * Builds the keys of a tour, runs them in process over a freshly seeded folder and checks the
 * screens they leave. Steps made by the factories are split into single keys by keysOf, and
 * runVirtual queues these on the device before the program starts. Its results line up with the
 * keys by index, which checkTour relies on. The times come from the device, which stamps a key as
 * it is taken and moves a second stamp forward with each picture.
 */
#include "support/screen_tour.h"

#include <chrono>
#include <stdexcept>

#include "console/command_interpreter.h"
#include "console/console.h"
#include "shell/program.h"
#include "support/loan_files.h"
#include "support/memory_printer.h"
#include "support/virtual_device.h"

namespace pennywardston::testing {

namespace {

using Clock = std::chrono::steady_clock;

// The virtual device with a wall-clock stamp on every key taken and every picture presented.
class TimedDevice : public VirtualDevice {
public:
    std::string takeKey() override {
        keyTaken_.push_back(Clock::now());
        // Starts at the key's own time, so a key that causes no picture measures 0 ms and the two
        // lists stay the same length.
        lastPresent_.push_back(keyTaken_.back());
        return VirtualDevice::takeKey();
    }
    void present(const Screen& screen) override {
        VirtualDevice::present(screen);
        // A picture before the first key belongs to no key and is not timed; later ones overwrite
        // the stamp, leaving the last.
        if (!lastPresent_.empty()) lastPresent_.back() = Clock::now();
    }
    // Time from taking key k to the last picture before the next key was taken.
    double keyToScreenMs(std::size_t k) const {
        return std::chrono::duration<double, std::milli>(lastPresent_.at(k) - keyTaken_.at(k)).count();
    }

private:
    std::vector<Clock::time_point> keyTaken_;
    std::vector<Clock::time_point> lastPresent_;
};

}  // namespace

TourKey TourKey::down(std::string label, int row, std::string text, bool reported) {
    // The list is positional: `exact` and `settleMs` repeat their member defaults here just to
    // reach `reported`.
    return {std::move(label), VirtualDevice::down(), "\x1bOB", row, std::move(text), true, 150, reported};
}
TourKey TourKey::up(std::string label, int row, std::string text, bool reported) {
    return {std::move(label), VirtualDevice::up(), "\x1bOA", row, std::move(text), true, 150, reported};
}
TourKey TourKey::enter(std::string label, int row, std::string text) {
    return {std::move(label), "\r", "\r", row, std::move(text)};
}
TourKey TourKey::esc(std::string label, int row, std::string text) {
    return {std::move(label), "\x1b", "\x1b", row, std::move(text), false, 200};
}
TourKey TourKey::typed(std::string label, std::string text, int row, std::string expected) {
    // Copied before `text` is moved from, as both forms of the key need the same characters.
    std::string bytes = text;
    return {std::move(label), std::move(text), std::move(bytes), row, std::move(expected)};
}
TourKey TourKey::other(std::string label, std::string pcKey, std::string ttyBytes, int row, std::string expected) {
    return {std::move(label), std::move(pcKey), std::move(ttyBytes), row, std::move(expected)};
}
// Callable on a temporary, so it chains onto a factory, as in enter(...).timed(300), and moves
// that key out.
TourKey TourKey::timed(int quietMs) && {
    exact = false;
    settleMs = quietMs;
    return std::move(*this);
}

std::vector<TourKey> keysOf(const std::vector<TourKey>& steps) {
    std::vector<TourKey> keys;
    for (const TourKey& step : steps) {
        // A PC key of two bytes starts with 0 (an extended key); any other longer key is typed.
        if (step.pcKey.size() > 1 && step.pcKey[0] != '\0') {
            for (std::size_t i = 0; i + 1 < step.pcKey.size(); ++i) {
                // The copy keeps the step's row and timing, but its emptied text makes checkTour
                // skip it: "AB" is checked after B, not after A.
                TourKey one = step;
                one.label.clear();
                one.pcKey = one.ttyBytes = std::string(1, step.pcKey[i]);
                one.text.clear();
                one.reported = false;
                keys.push_back(one);
            }
            TourKey last = step;
            last.pcKey = last.ttyBytes = std::string(1, step.pcKey.back());
            keys.push_back(last);
        } else {
            keys.push_back(step);
        }
    }
    return keys;
}

void seedTwentyLoans(const TempFolder& folder) {
    // Opening balances run from 50000 for LOAN10 to 69000 for LOAN29.
    for (int i = 0; i < 20; ++i)
        writeLoanWithPayments(folder, "LOAN" + std::to_string(10 + i) + ".MLY", 12, 50000.0 + 1000.0 * i);
}

VirtualTour runVirtual(const std::vector<TourKey>& keys) {
    TimedDevice device;
    TempFolder folder;
    seedTwentyLoans(folder);
    MemoryPrinter printer;
    CommandInterpreter commands(folder.handle());
    Console console(device, printer, commands);
    for (const TourKey& key : keys) device.key(key.pcKey);
    try {
        const int status = runProgram(console);
        if (status != 0) throw std::runtime_error("the virtual run ended with status " + std::to_string(status));
    } catch (const ScriptExhausted&) {
        // Still waiting for keys after the last: the screen it waits on is the last one's.
    }
    const auto& screens = device.screensAtKeys();
    // With fewer screens than keys, the program ended before taking them all, and the pairing by
    // index below would not hold.
    if (screens.size() != keys.size())
        throw std::runtime_error("the virtual run ended after " + std::to_string(screens.size()) + " of its keys, at:\n" +
                                 device.presented().dump());
    VirtualTour tour;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // The screen on which key k + 1 was taken is the one key k left. Of three keys, the last
        // has no successor and gets the picture still presented at the end.
        tour.after.push_back(k + 1 < screens.size() ? screens[k + 1] : device.presented());
        tour.keyMs.push_back(device.keyToScreenMs(k));
    }
    return tour;
}

void checkTour(const std::vector<TourKey>& keys, const VirtualTour& tour) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k].text.empty()) continue;
        // The text may stand anywhere in the row.
        if (tour.after[k].row(keys[k].row).find(keys[k].text) == std::string::npos)
            throw std::runtime_error("key '" + keys[k].label + "': row " + std::to_string(keys[k].row) + " shows '" +
                                     tour.after[k].trimmedRow(keys[k].row) + "'\n" + tour.after[k].dump());
    }
}

}  // namespace pennywardston::testing
