// Keys through the program's screens, run two ways on the same folder of twenty loans: in
// process on the virtual device (the screen each key leaves, and how long it took), and on the
// real program through a pseudo-terminal (support/pty_program.h), so that what the terminal was
// sent for a key can be set beside the smallest output for the same change of screen.
#pragma once

#include <string>
#include <vector>

#include "console/screen.h"
#include "support/temp_folder.h"

namespace pennywardston::testing {

struct TourKey {
    std::string label;
    std::string pcKey;      // as the virtual device takes it
    std::string ttyBytes;   // as a terminal in keypad mode sends it
    int row = 1;            // the screen after the key shows `text` on this row ("" checks nothing)
    std::string text;
    // Handled without a timed wait, so that PtyProgram::sendKey reads all it caused; the others
    // are read until the terminal has been quiet for `settleMs`.
    bool exact = true;
    int settleMs = 150;
    bool reported = true;

    static TourKey down(std::string label, int row, std::string text, bool reported = true);
    static TourKey up(std::string label, int row, std::string text, bool reported = true);
    static TourKey enter(std::string label, int row, std::string text);
    // A lone Esc waits for the rest of an escape sequence.
    static TourKey esc(std::string label, int row, std::string text);
    static TourKey typed(std::string label, std::string text, int row, std::string expected);
    static TourKey other(std::string label, std::string pcKey, std::string ttyBytes, int row, std::string expected);
    // Its handling waits (a message shown for a while): read until quiet.
    TourKey timed(int quietMs = 150) &&;
};

// The keys of `steps` one by one: a typed text becomes a key a character, the last carrying the
// step's label and check.
std::vector<TourKey> keysOf(const std::vector<TourKey>& steps);

// LOAN10.MLY to LOAN29.MLY, twelve payments each.
void seedTwentyLoans(const TempFolder& folder);

struct VirtualTour {
    std::vector<Screen> after;   // the screen presented once each key had been handled
    std::vector<double> keyMs;   // from taking the key to the last screen presented for it
};

// The keys on the virtual device over a folder of seedTwentyLoans(). The program may end at the
// exit screen or still wait for keys after the last; throws if it ended otherwise or took fewer
// keys.
VirtualTour runVirtual(const std::vector<TourKey>& keys);

// Throws unless every key's screen shows its text on its row.
void checkTour(const std::vector<TourKey>& keys, const VirtualTour& tour);

}  // namespace pennywardston::testing
