// The virtual device, for tests: keys come from a script, time from a virtual clock that moves
// only while the program waits, and every presented screen can be read back.
//
// Keys are queued in script order, each optionally not before a given virtual time (to press a
// key in the middle of a pause). When the script has run out and the program goes on waiting
// for keys for more than a minute of virtual time, the device throws ScriptExhausted: a test
// never hangs. ScriptExhausted is not a Failure, so the program's error recovery lets it pass.
//
// The program needs only 24 rows: no screen may write row 25. The device keeps the first
// presented screen that had anything but blanks on row 25, for the tests to hold that.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/device.h"
#include "base/pc_keys.h"

namespace pennywardston {

struct ScriptExhausted {};

class VirtualDevice : public Device {
public:
    explicit VirtualDevice(float startClock = 36000.0f) : clock_(startClock) {}

    // Queue keys. `text` is typed one character a key; named keys are added with key().
    VirtualDevice& type(std::string_view text);
    VirtualDevice& key(std::string_view wholeKey);
    // Queue a key that is pressed once the virtual clock reaches `atSeconds` past the start.
    VirtualDevice& keyAt(std::string_view wholeKey, float afterSeconds);

    // PC keys, whole.
    static std::string enter() { return std::string(1, pc_key::kEnter); }
    static std::string escape() { return std::string(1, pc_key::kEscape); }
    static std::string backspace() { return std::string(1, pc_key::kBackspace); }
    static std::string extended(char scanCode) { return std::string(1, pc_key::kExtended) + scanCode; }
    static std::string up() { return extended(pc_key::kUp); }
    static std::string down() { return extended(pc_key::kDown); }
    static std::string left() { return extended(pc_key::kLeft); }
    static std::string right() { return extended(pc_key::kRight); }
    static std::string altD() { return extended(pc_key::kAltD); }

    // Device.
    void present(const Screen& screen) override;
    bool keyWaiting(int timeoutMs) override;
    std::string takeKey() override;
    float clock() override;
    void sleep(int milliseconds) override;

    // What tests read back.
    const Screen& presented() const { return presented_; }
    // The screen as it was presented when the k-th key (from 0) was taken.
    const std::vector<Screen>& screensAtKeys() const { return screensAtKeys_; }
    std::size_t keysLeft() const { return script_.size(); }
    std::size_t keysTaken() const { return screensAtKeys_.size(); }
    // Virtual seconds since the device was made.
    double secondsElapsed() const { return elapsed_; }
    int presentCount() const { return presentCount_; }
    // The first presented screen with a character other than a blank on row 25, if any was.
    const std::optional<Screen>& firstScreenWritingRow25() const { return firstScreenWritingRow25_; }

private:
    struct ScriptedKey {
        std::string key;
        double notBefore;
    };

    void advance(double seconds);

    std::deque<ScriptedKey> script_;
    Screen presented_;
    std::vector<Screen> screensAtKeys_;
    std::optional<Screen> firstScreenWritingRow25_;
    double clock_;
    double elapsed_ = 0.0;
    double idleAfterScript_ = 0.0;
    int presentCount_ = 0;
};

}  // namespace pennywardston
