/*
 * Plays a queued key script against simulated time. keyWaiting moves time on through advance until
 * a key is due or the timeout ends, sleep advances as well, and takeKey moves no time. Each key
 * taken stores the last presented screen, so tests can match screens to keys.
 */
#include "support/virtual_device.h"

namespace pennywardston {

namespace {
constexpr double kSecondsPerDay = 86400.0;
constexpr double kIdleLimitSeconds = 60.0;
}  // namespace

VirtualDevice& VirtualDevice::type(std::string_view text) {
    for (char c : text) key(std::string(1, c));
    return *this;
}

VirtualDevice& VirtualDevice::key(std::string_view wholeKey) {
    script_.push_back({std::string(wholeKey), 0.0});
    return *this;
}

VirtualDevice& VirtualDevice::keyAt(std::string_view wholeKey, float afterSeconds) {
    script_.push_back({std::string(wholeKey), static_cast<double>(afterSeconds)});
    return *this;
}

void VirtualDevice::present(const Screen& screen) {
    if (!firstScreenWritingRow25_ && !screen.trimmedRow(Screen::kRows).empty()) firstScreenWritingRow25_ = screen;
    presented_ = screen;
    ++presentCount_;
}

void VirtualDevice::advance(double seconds) {
    elapsed_ += seconds;
    clock_ += seconds;
    // The clock wraps at midnight, 86400 becoming 0, while elapsed_ keeps growing, since key times
    // are measured on it.
    if (clock_ >= kSecondsPerDay) clock_ -= kSecondsPerDay;
    if (script_.empty()) {
        idleAfterScript_ += seconds;
        if (idleAfterScript_ > kIdleLimitSeconds) throw ScriptExhausted{};
    }
}

bool VirtualDevice::keyWaiting(int timeoutMs) {
    if (!script_.empty() && script_.front().notBefore <= elapsed_) return true;
    double timeout = timeoutMs / 1000.0;
    // Waits only as long as the key needs: with a key due in 0.2 seconds and a timeout of 1000 ms,
    // it advances 0.2 and reports the key.
    if (!script_.empty() && script_.front().notBefore - elapsed_ <= timeout) {
        advance(script_.front().notBefore - elapsed_);
        return true;
    }
    if (timeoutMs > 0) {
        advance(timeout);
    } else if (script_.empty()) {
        // A tight poll with nothing left to type still lets virtual time pass, so a program
        // that polls forever ends the run.
        advance(0.001);
    }
    return false;
}

std::string VirtualDevice::takeKey() {
    // A call before the key is due returns an empty string and leaves the key queued.
    if (script_.empty() || script_.front().notBefore > elapsed_) return {};
    std::string key = script_.front().key;
    script_.pop_front();
    screensAtKeys_.push_back(presented_);
    idleAfterScript_ = 0.0;
    return key;
}

float VirtualDevice::clock() { return static_cast<float>(clock_); }

void VirtualDevice::sleep(int milliseconds) { advance(milliseconds / 1000.0); }

}  // namespace pennywardston
