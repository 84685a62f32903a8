// What the program costs the user's terminal and machine, printed as tables (a plain program,
// not a Google Benchmark: most figures come from the real binary on a pseudo-terminal).
//
// One tour of the screens is scripted twice (support/screen_tour.h): in-process on the virtual
// device (time from a key to the last picture it caused, and the screens themselves), and
// through the real program on an 80 x 25 xterm-256color pseudo-terminal (bytes written and time
// from the key to the last byte). The smallest possible output for a key is computed from the
// two virtual screens around it (support/smallest_output.h): the changed cells, a cursor move
// per run of changes and the colour changes they need. Then: processor time while the program
// waits 10 s on the main menu and while the title plays, start-up to the first title frame, and
// peak memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "terminal/terminal_controls.h"
#include "support/pty_program.h"
#include "support/screen_tour.h"
#include "support/smallest_output.h"
#include "support/temp_folder.h"
#include "support/virtual_device.h"

#ifndef PENNYWARDSTON_PROGRAM
#error "PENNYWARDSTON_PROGRAM must name the program's binary"
#endif

namespace pennywardston {
namespace {

using Clock = std::chrono::steady_clock;
using testing::PtyProgram;
using testing::TempFolder;
using testing::TourKey;

const char* const kTerminalType = "xterm-256color";
const std::string kEsc = "\x1b";

double millisecondsSince(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

PtyProgram::Options onTerminal(const TempFolder& folder) {
    return {PENNYWARDSTON_PROGRAM, folder.path().string(), kTerminalType};
}

// ---- the tour ----------------------------------------------------------------------------

// Every screen once, from the title to the exit screen, on a folder of twenty loans.
std::vector<TourKey> tour() {
    using K = TourKey;
    return {
        K::typed("title -> main menu", "x", 1, "PROGRAM MAIN MENU").timed(),
        K::down("main menu: Down", 4, "START A NEW LOAN"),
        K::up("main menu: Up", 3, "SELECT A LOAN", false),
        K::enter("main menu -> loan list (20 loans)", 1, "LOAN SELECTION"),
        K::down("loan list: Down", 4, "LOAN11"),
        K::enter("loan list -> summary and loan menu", 1, "LOAN11"),
        K::down("loan menu: Down", 16, "MAKE A PAYMENT"),
        K::enter("loan menu -> payment kind", 15, "MINIMUM PAYMENT"),
        K::down("payment kind: Down", 16, "PAY EXTRA"),
        K::enter("payment kind -> amount field", 19, "PAYMENT (<ESC> TO ABORT)"),
        K::typed("amount field: one digit", "1", 19, "$1"),
        K::esc("amount field: Esc -> loan menu", 14, "LOAN MENU"),
        K::enter("loan menu -> status screen", 3, "STATUS (LAST 15 PAYMENTS)"),
        K::enter("status screen -> summary and loan menu", 14, "LOAN MENU"),
        K::down("", 16, "", false),
        K::down("", 17, "", false),
        K::enter("loan menu -> change minimum payment", 15, "CURRENT PAYMENT IS"),
        K::esc("change minimum payment: Esc", 14, "LOAN MENU"),
        K::down("", 16, "", false),
        K::down("", 17, "", false),
        K::down("", 18, "", false),
        K::enter("loan menu -> change escrow", 15, "CURRENT ESCROW IS"),
        K::esc("change escrow: Esc", 14, "LOAN MENU"),
        K::up("", 21, "", false),
        K::up("", 20, "", false),
        K::up("", 19, "", false),
        K::enter("loan menu -> change interest rate", 15, "CURRENT INTEREST RATE IS"),
        K::esc("change interest rate: Esc", 14, "LOAN MENU"),
        K::up("", 21, "", false),
        K::enter("loan menu -> print menu", 16, "PRINT PAYMENTS MADE FOR A YEAR"),
        K::esc("print menu: Esc", 14, "LOAN MENU"),
        K::esc("loan menu: Esc -> main menu", 1, "PROGRAM MAIN MENU"),
        K::down("", 4, "START A NEW LOAN", false),
        K::enter("main menu -> new loan: twenty-loan limit", 10, "ONLY HANDLE TWENTY LOAN FILES"),
        K::typed("limit message: any key -> main menu", "x", 1, "PROGRAM MAIN MENU"),
        K::enter("", 1, "LOAN SELECTION"),
        K::other("loan list: Alt-D asks to confirm", VirtualDevice::altD(), "\x1b" "d", 10, "IF YOU DELETE THE LOAN FILE"),
        K::typed("loan list: Y deletes the loan", "Y", 3, "LOAN11"),
        K::esc("loan list: Esc -> main menu", 1, "PROGRAM MAIN MENU"),
        K::down("", 4, "START A NEW LOAN", false),
        K::enter("main menu -> new loan form", 1, "NEW LOAN ENTRY"),
        K::typed("new loan form: one letter", "H", 5, "NAME OF LOAN"),
        K::esc("new loan form: Esc -> main menu", 1, "PROGRAM MAIN MENU"),
        K::down("", 4, "", false),
        K::down("", 5, "USE LOAN CALCULATOR", false),
        K::enter("main menu -> calculator menu", 1, "LOAN CALCULATION UTILITY"),
        K::enter("calculator menu -> new loan form", 1, "NEW LOAN PAYMENTS"),
        K::typed("", "150000", 5, ""),
        K::enter("", 5, ""),
        K::typed("", "6.5", 6, ""),
        K::enter("", 6, ""),
        K::typed("", "30", 7, ""),
        K::enter("", 7, ""),
        K::typed("", ".25", 8, ""),
        K::enter("calculator form -> payment grid", 1, "LOAN:"),
        K::typed("payment grid: S (differences)", "S", 1, "LOAN:"),
        K::esc("payment grid: Esc -> main menu", 1, "PROGRAM MAIN MENU"),
        K::esc("main menu: Esc -> exit, shell screen", 1, "THANKS FOR USING THE PENNYWARDSTON"),
    };
}

// ---- the real program on a pseudo-terminal -----------------------------------------------

struct PtyRun {
    std::vector<std::size_t> bytes;
    std::vector<double> keyMs;
    long maxRssKiB = 0;
};

PtyRun runOnPty(const std::vector<TourKey>& keys) {
    TempFolder folder;
    testing::seedTwentyLoans(folder);
    PtyProgram program(onTerminal(folder));
    // The first key ends the title; what the title writes before it is not counted anywhere.
    program.readUntil("Presents");
    PtyRun run;
    for (const TourKey& key : keys) {
        const auto sent = Clock::now();
        PtyProgram::Burst burst;
        if (key.exact) {
            burst = program.sendKey(key.ttyBytes);
        } else {
            program.send(key.ttyBytes);
            burst = program.readUntilQuiet(key.settleMs);
        }
        run.bytes.push_back(burst.bytes.size());
        run.keyMs.push_back(burst.bytes.empty() ? 0.0 : millisecondsSince(sent, burst.lastByte));
    }
    auto [status, rss] = program.wait();
    if (status != 0) throw std::runtime_error("the program on the terminal ended with status " + std::to_string(status));
    run.maxRssKiB = rss;
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// ---- the tables --------------------------------------------------------------------------

void printTour(const std::vector<TourKey>& keys) {
    constexpr int kVirtualRuns = 25;
    constexpr int kPtyRuns = 3;
    std::vector<testing::VirtualTour> virtualRuns;
    for (int i = 0; i < kVirtualRuns; ++i) virtualRuns.push_back(testing::runVirtual(keys));
    testing::checkTour(keys, virtualRuns.front());
    const TerminalControls controls = terminalControlsFor(kTerminalType);
    std::vector<PtyRun> ptyRuns;
    for (int i = 0; i < kPtyRuns; ++i) ptyRuns.push_back(runOnPty(keys));

    std::printf("Key to finished screen: virtual device median of %d runs; pseudo-terminal 80x25 "
                "(%s, UTF-8), key written to last byte, median of %d runs.\n",
                kVirtualRuns, kTerminalType, kPtyRuns);
    std::printf("Bytes: written to the terminal for the key (read until the program waits for its next key; "
                "after an Esc, until quiet).\n");
    std::printf("Smallest = changed cells + cursor moves + the colour changes they need (gaps rewritten, blanks at "
                "line ends erased or the screen cleared first where shorter; each key's first colour sent anew).\n\n");
    std::printf("%-40s %7s %7s %9s %6s %8s %9s\n", "step", "cells", "bytes", "smallest", "ratio", "virt ms", "pty ms");
    const auto& after = virtualRuns.front().after;
    std::size_t totalBytes = 0;
    long totalSmallest = 0;
    // Key 0 ends the title, whose screen the virtual device never settles on: not counted.
    for (std::size_t k = 1; k < keys.size(); ++k) {
        const std::size_t bytes = ptyRuns.front().bytes[k];
        // The last key ends the program: the terminal is given back with the last screen printed
        // again on the shell's screen.
        const bool ends = k + 1 == keys.size();
        const int smallest = testing::smallestOutput(after[k - 1], after[k], controls) +
                             (ends ? testing::smallestGivingBack(after[k], controls) : 0);
        totalBytes += bytes;
        totalSmallest += smallest;
        if (!keys[k].reported || keys[k].label.empty()) continue;
        std::vector<double> virt, pty;
        for (const auto& run : virtualRuns) virt.push_back(run.keyMs[k]);
        for (const auto& run : ptyRuns) pty.push_back(run.keyMs[k]);
        std::printf("%-40s %7d %7zu %9d %6.2f %8.3f %9.1f\n", keys[k].label.c_str(),
                    testing::changedCells(after[k - 1], after[k]), bytes, smallest,
                    smallest > 0 ? static_cast<double>(bytes) / smallest : 0.0, median(virt), median(pty));
    }
    std::printf("\nThe tour's %zu keys after the title: %zu bytes, smallest %ld, ratio %.2f\n", keys.size() - 1,
                totalBytes, totalSmallest, totalSmallest > 0 ? static_cast<double>(totalBytes) / totalSmallest : 0.0);
    long rss = 0;
    for (const auto& run : ptyRuns) rss = std::max(rss, run.maxRssKiB);
    std::printf("\nPeak memory of the program over the tour (ru_maxrss): %ld KiB\n", rss);
}

void printIdleAndTitle() {
    TempFolder folder;
    testing::seedTwentyLoans(folder);
    PtyProgram program(onTerminal(folder));
    const auto firstFrame = program.readUntil("Presents");
    const double titleStartCpu = program.cpuMs();
    const auto menu = program.readUntil("PROGRAM MAIN MENU", 15000);
    const double titleCpu = program.cpuMs() - titleStartCpu;
    const double titleMs = millisecondsSince(firstFrame, menu);
    program.readUntilQuiet(300);

    const double idleStartCpu = program.cpuMs();
    const auto idleStart = Clock::now();
    auto idle = program.readUntilQuiet(10000, 10000);
    const double idleMs = millisecondsSince(idleStart, Clock::now());
    const double idleCpu = program.cpuMs() - idleStartCpu;
    program.send(kEsc);
    program.wait();

    std::printf("\nStart-up to the first title frame: %.1f ms\n", millisecondsSince(program.started(), firstFrame));
    std::printf("Title playing, first frame to main menu: %.0f ms wall, %.1f ms processor (%.2f %%)\n", titleMs,
                titleCpu, 100.0 * titleCpu / titleMs);
    std::printf("Waiting on the main menu: %.0f ms wall, %.3f ms processor (%.4f %%), %zu bytes written\n", idleMs,
                idleCpu, 100.0 * idleCpu / idleMs, idle.bytes.size());
}

void printStartUps() {
    std::vector<double> firstFrame;
    for (int i = 0; i < 5; ++i) {
        TempFolder folder;
        testing::seedTwentyLoans(folder);
        PtyProgram program(onTerminal(folder));
        firstFrame.push_back(millisecondsSince(program.started(), program.readUntil("Presents")));
        program.send("x");
        program.readUntil("PROGRAM MAIN MENU");
        program.send(kEsc);
        program.wait();
    }
    std::printf("Start-up to the first title frame on the terminal, 20 loans, median of 5: %.1f ms\n",
                median(firstFrame));
}

}  // namespace
}  // namespace pennywardston

int main() {
    try {
        const auto keys = pennywardston::testing::keysOf(pennywardston::tour());
        pennywardston::printTour(keys);
        pennywardston::printIdleAndTitle();
        pennywardston::printStartUps();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "terminal_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
