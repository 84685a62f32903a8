// What the program costs the user's terminal and machine, printed as tables (a plain program,
// not a Google Benchmark: most figures come from the real binary on a pseudo-terminal).
//
// One tour of the screens is scripted twice: in-process on the virtual device (time from a key
// to the last picture it caused, and the screens themselves), and through the real program on
// an 80 x 25 pseudo-terminal (bytes written and time from the key to the last byte). The
// smallest possible output for a key is computed from the two virtual screens around it: the
// bytes of the changed cells plus one cursor move per run of changes (or the unchanged gap
// rewritten, where that is shorter). Then: processor time while the program waits 10 s on the
// main menu and while the title plays, start-up to the first title frame, and peak memory.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/program.h"
#include "support/loan_files.h"
#include "support/virtual_console.h"
#include "support/virtual_device.h"

#ifndef PENNYWARDSTON_PROGRAM
#error "PENNYWARDSTON_PROGRAM must name the program's binary"
#endif

namespace pennywardston {
namespace {

using Clock = std::chrono::steady_clock;
using testing::TempFolder;

double millisecondsSince(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// ---- the tour ----------------------------------------------------------------------------

struct Step {
    std::string label;
    std::string pcKey;      // as the virtual device takes it
    std::string ttyBytes;   // as a terminal in keypad mode sends it
    int row;                // the screen after the key must show `text` at this row
    std::string text;
    int settleMs = 150;     // quiet time that ends the key's output on the terminal
    bool reported = true;
};

const std::string kEnter = "\r";
const std::string kEsc = "\x1b";

Step down(std::string label, int row, std::string text, bool reported = true) {
    return {std::move(label), VirtualDevice::down(), "\x1bOB", row, std::move(text), 150, reported};
}
Step up(std::string label, int row, std::string text, bool reported = true) {
    return {std::move(label), VirtualDevice::up(), "\x1bOA", row, std::move(text), 150, reported};
}
Step enter(std::string label, int row, std::string text, int settleMs = 150) {
    return {std::move(label), kEnter, kEnter, row, std::move(text), settleMs, true};
}
Step esc(std::string label, int row, std::string text) {
    return {std::move(label), kEsc, kEsc, row, std::move(text), 200, true};
}
Step typed(std::string label, std::string text, int row, std::string expected) {
    return {std::move(label), text, text, row, std::move(expected), 150, true};
}
Step other(std::string label, std::string pcKey, std::string ttyBytes, int row, std::string expected) {
    return {std::move(label), std::move(pcKey), std::move(ttyBytes), row, std::move(expected), 150, true};
}

// Every screen once, from the title to the exit screen, on a folder of twenty loans.
std::vector<Step> tour() {
    return {
        typed("title -> main menu", "x", 1, "PROGRAM MAIN MENU"),
        down("main menu: Down", 4, "START A NEW LOAN"),
        up("main menu: Up", 3, "SELECT A LOAN", false),
        enter("main menu -> loan list (20 loans)", 1, "LOAN SELECTION"),
        down("loan list: Down", 4, "LOAN11"),
        enter("loan list -> summary and loan menu", 1, "LOAN11"),
        down("loan menu: Down", 16, "MAKE A PAYMENT"),
        enter("loan menu -> payment kind", 15, "MINIMUM PAYMENT"),
        down("payment kind: Down", 16, "PAY EXTRA"),
        enter("payment kind -> amount field", 19, "PAYMENT (<ESC> TO ABORT)"),
        typed("amount field: one digit", "1", 19, "$1"),
        esc("amount field: Esc -> loan menu", 14, "LOAN MENU"),
        enter("loan menu -> status screen", 3, "STATUS (LAST 15 PAYMENTS)"),
        enter("status screen -> summary and loan menu", 14, "LOAN MENU"),
        down("", 16, "", false),
        down("", 17, "", false),
        enter("loan menu -> change minimum payment", 15, "CURRENT PAYMENT IS"),
        esc("change minimum payment: Esc", 14, "LOAN MENU"),
        down("", 16, "", false),
        down("", 17, "", false),
        down("", 18, "", false),
        enter("loan menu -> change escrow", 15, "CURRENT ESCROW IS"),
        esc("change escrow: Esc", 14, "LOAN MENU"),
        up("", 21, "", false),
        up("", 20, "", false),
        up("", 19, "", false),
        enter("loan menu -> change interest rate", 15, "CURRENT INTEREST RATE IS"),
        esc("change interest rate: Esc", 14, "LOAN MENU"),
        up("", 21, "", false),
        enter("loan menu -> print menu", 16, "PRINT PAYMENTS MADE FOR A YEAR"),
        esc("print menu: Esc", 14, "LOAN MENU"),
        esc("loan menu: Esc -> main menu", 1, "PROGRAM MAIN MENU"),
        down("", 4, "START A NEW LOAN", false),
        enter("main menu -> new loan: twenty-loan limit", 10, "ONLY HANDLE TWENTY LOAN FILES"),
        typed("limit message: any key -> main menu", "x", 1, "PROGRAM MAIN MENU"),
        enter("", 1, "LOAN SELECTION"),
        other("loan list: Alt-D asks to confirm", VirtualDevice::altD(), "\x1b" "d", 10, "IF YOU DELETE THE LOAN FILE"),
        typed("loan list: Y deletes the loan", "Y", 3, "LOAN11"),
        esc("loan list: Esc -> main menu", 1, "PROGRAM MAIN MENU"),
        down("", 4, "START A NEW LOAN", false),
        enter("main menu -> new loan form", 1, "NEW LOAN ENTRY"),
        typed("new loan form: one letter", "H", 5, "NAME OF LOAN"),
        esc("new loan form: Esc -> main menu", 1, "PROGRAM MAIN MENU"),
        down("", 4, "", false),
        down("", 5, "USE LOAN CALCULATOR", false),
        enter("main menu -> calculator menu", 1, "LOAN CALCULATION UTILITY"),
        enter("calculator menu -> new loan form", 1, "NEW LOAN PAYMENTS"),
        typed("", "150000", 5, ""),
        enter("", 5, ""),
        typed("", "6.5", 6, ""),
        enter("", 6, ""),
        typed("", "30", 7, ""),
        enter("", 7, ""),
        typed("", ".25", 8, ""),
        enter("calculator form -> payment grid", 1, "LOAN:"),
        typed("payment grid: S (differences)", "S", 1, "LOAN:"),
        esc("payment grid: Esc -> main menu", 1, "PROGRAM MAIN MENU"),
        esc("main menu: Esc -> exit screen", 1, "THANKS FOR USING THE PENNYWARDSTON"),
    };
}

// typed() steps that are one key each in the script: split a typed text into keys, the last
// of which carries the step's label and check.
std::vector<Step> keysOf(const std::vector<Step>& steps) {
    std::vector<Step> keys;
    for (const Step& step : steps) {
        if (step.pcKey.size() > 1 && step.pcKey[0] != '\0') {
            for (std::size_t i = 0; i + 1 < step.pcKey.size(); ++i) {
                std::string one(1, step.pcKey[i]);
                keys.push_back({"", one, one, step.row, "", 150, false});
            }
            Step last = step;
            last.pcKey = last.ttyBytes = std::string(1, step.pcKey.back());
            keys.push_back(last);
        } else {
            keys.push_back(step);
        }
    }
    return keys;
}

void seedLoans(const TempFolder& folder) {
    for (int i = 0; i < 20; ++i)
        testing::writeLoanWithPayments(folder, "LOAN" + std::to_string(10 + i) + ".MLY", 12, 50000.0 + 1000.0 * i);
}

// ---- the virtual device, timed -----------------------------------------------------------

// The virtual device with a wall-clock stamp on every key taken and every picture presented.
class TimedDevice : public VirtualDevice {
public:
    std::string takeKey() override {
        keyTaken_.push_back(Clock::now());
        lastPresent_.push_back(keyTaken_.back());
        return VirtualDevice::takeKey();
    }
    void present(const Screen& screen) override {
        VirtualDevice::present(screen);
        if (!lastPresent_.empty()) lastPresent_.back() = Clock::now();
    }
    // Time from taking key k to the last picture before the next key was taken.
    double keyToScreenMs(std::size_t k) const { return millisecondsSince(keyTaken_.at(k), lastPresent_.at(k)); }

private:
    std::vector<Clock::time_point> keyTaken_;
    std::vector<Clock::time_point> lastPresent_;
};

struct VirtualRun {
    std::vector<Screen> after;   // the screen presented once each key had been handled
    std::vector<double> keyMs;
};

VirtualRun runVirtual(const std::vector<Step>& keys) {
    TimedDevice device;
    TempFolder folder;
    seedLoans(folder);
    MemoryPrinter printer;
    CommandInterpreter commands(folder.handle());
    Console console(device, printer, commands);
    for (const Step& key : keys) device.key(key.pcKey);
    int status = runProgram(console);
    if (status != 0) throw std::runtime_error("the virtual tour did not end at the exit screen");
    VirtualRun run;
    const auto& screens = device.screensAtKeys();
    if (screens.size() != keys.size())
        throw std::runtime_error("the tour ended after " + std::to_string(screens.size()) + " of its keys, at:\n" +
                                 device.presented().dump());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        run.after.push_back(k + 1 < screens.size() ? screens[k + 1] : device.presented());
        run.keyMs.push_back(device.keyToScreenMs(k));
    }
    return run;
}

void checkTour(const std::vector<Step>& keys, const VirtualRun& run) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k].text.empty()) continue;
        if (run.after[k].row(keys[k].row).find(keys[k].text) == std::string::npos)
            throw std::runtime_error("tour step '" + keys[k].label + "' row " + std::to_string(keys[k].row) +
                                     " shows '" + run.after[k].trimmedRow(keys[k].row) + "'\n" + run.after[k].dump());
    }
}

// ---- the smallest output for a change ----------------------------------------------------

// A blank shows the same in every foreground colour: only its place on the screen matters.
bool blank(const Cell& cell) { return cell.character == ' '; }
bool looksSame(const Cell& a, const Cell& b) { return (blank(a) && blank(b)) || a == b; }

// A code page 437 byte above 127 on this screen is a box-drawing glyph: three bytes in UTF-8.
int cellBytes(const Cell& cell) { return cell.character < 0x80 ? 1 : 3; }

int cursorMoveBytes(int row, int column) {
    return static_cast<int>(("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H").size());
}

// One row: the changed cells up to `lastColumn`, written with a cursor move per run (or the
// unchanged gap rewritten where shorter); changes beyond it are blanks, erased to the line end.
int rowOutput(const Screen& before, const Screen& after, int row, int lastColumn) {
    int bytes = 0;
    int written = 0;   // the column after the last cell written on this row; 0 for none
    for (int column = 1; column <= lastColumn; ++column) {
        if (looksSame(before.at(row, column), after.at(row, column))) continue;
        if (written == 0) {
            bytes += cursorMoveBytes(row, column);
        } else if (column > written) {
            int gap = 0;
            for (int c = written; c < column; ++c) gap += cellBytes(after.at(row, c));
            bytes += std::min(gap, cursorMoveBytes(row, column));
        }
        bytes += cellBytes(after.at(row, column));
        written = column + 1;
    }
    for (int column = lastColumn + 1; column <= Screen::kColumns; ++column) {
        if (looksSame(before.at(row, column), after.at(row, column))) continue;
        if (written != lastColumn + 1) bytes += cursorMoveBytes(row, lastColumn + 1);
        return bytes + 3;   // ESC [ K
    }
    return bytes;
}

int screenOutput(const Screen& before, const Screen& after) {
    int bytes = 0;
    for (int row = 1; row <= Screen::kRows; ++row) {
        int lastNonBlank = Screen::kColumns;
        while (lastNonBlank > 0 && blank(after.at(row, lastNonBlank))) --lastNonBlank;
        bytes += std::min(rowOutput(before, after, row, Screen::kColumns), rowOutput(before, after, row, lastNonBlank));
    }
    return bytes;
}

// The smallest output that turns `before` into `after`: the changed cells and the cursor moves
// to them, blanks at a line end erased, or the whole screen cleared first where that is less.
// Colour changes are not counted.
int smallestOutput(const Screen& before, const Screen& after) {
    Screen cleared;
    cleared.clear();
    return std::min(screenOutput(before, after), 4 + screenOutput(cleared, after));   // ESC [ 2 J
}

int changedCells(const Screen& before, const Screen& after) {
    int cells = 0;
    for (int row = 1; row <= Screen::kRows; ++row)
        for (int column = 1; column <= Screen::kColumns; ++column)
            if (!looksSame(before.at(row, column), after.at(row, column))) ++cells;
    return cells;
}

// ---- the real program on a pseudo-terminal -----------------------------------------------

class PtyProgram {
public:
    explicit PtyProgram(const std::string& folder) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        started_ = Clock::now();
        pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ < 0) throw std::runtime_error("forkpty failed");
        if (pid_ == 0) {
            if (::chdir(folder.c_str()) != 0) ::_exit(126);
            ::setenv("TERM", "xterm-256color", 1);
            ::setenv("LANG", "C.UTF-8", 1);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            ::execl(PENNYWARDSTON_PROGRAM, "pennywardston", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~PtyProgram() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(master_);
    }
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    Clock::time_point started() const { return started_; }

    void send(const std::string& bytes) {
        if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("cannot write to the terminal");
    }

    struct Burst {
        std::string bytes;
        Clock::time_point lastByte;
    };
    // Everything the program writes until it has been quiet for `quietMs` (or `limitMs` passed).
    Burst readUntilQuiet(int quietMs, int limitMs = 5000) {
        Burst burst;
        burst.lastByte = Clock::now();
        const auto limit = burst.lastByte + std::chrono::milliseconds(limitMs);
        while (Clock::now() < limit) {
            if (!readSome(quietMs, burst.bytes)) break;
            burst.lastByte = Clock::now();
        }
        return burst;
    }
    // Reads until the output so far holds `text`; the time it appeared.
    Clock::time_point readUntil(const std::string& text, int limitMs = 10000) {
        const auto limit = Clock::now() + std::chrono::milliseconds(limitMs);
        while (Clock::now() < limit) {
            if (readSome(50, seen_) && seen_.find(text) != std::string::npos) {
                seen_.clear();
                return Clock::now();
            }
        }
        throw std::runtime_error("the program never showed '" + text + "'");
    }
    // Processor time the program has used so far, in milliseconds.
    double cpuMs() const {
        std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
        double ns = 0;
        if (schedstat >> ns) return ns / 1e6;
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::istringstream fields(all.substr(all.rfind(')') + 2));
        std::string field;
        long ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i)
            if (i >= 14) ticks += std::stol(field);
        return 1000.0 * static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    // Waits for the end, draining the terminal; the exit status and peak memory in KiB.
    std::pair<int, long> wait() {
        std::string rest;
        const auto limit = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < limit) {
            readSome(20, rest);
            int status = 0;
            rusage usage{};
            pid_t done = ::wait4(pid_, &status, WNOHANG, &usage);
            if (done == pid_) {
                ended_ = true;
                return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), usage.ru_maxrss};
            }
        }
        throw std::runtime_error("the program did not end");
    }

private:
    bool readSome(int timeoutMs, std::string& into) {
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, timeoutMs) <= 0) return false;
        char buffer[8192];
        ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got <= 0) return false;
        into.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    Clock::time_point started_;
    std::string seen_;
};

struct PtyRun {
    std::vector<std::size_t> bytes;
    std::vector<double> keyMs;
    long maxRssKiB = 0;
};

PtyRun runOnPty(const std::vector<Step>& keys) {
    TempFolder folder;
    seedLoans(folder);
    PtyProgram program(folder.path().string());
    // The first key ends the title; what the title writes before it is not counted anywhere.
    program.readUntil("Presents");
    PtyRun run;
    for (const Step& key : keys) {
        const auto sent = Clock::now();
        program.send(key.ttyBytes);
        auto burst = program.readUntilQuiet(key.settleMs);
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

void printTour(const std::vector<Step>& keys) {
    constexpr int kVirtualRuns = 25;
    constexpr int kPtyRuns = 3;
    std::vector<VirtualRun> virtualRuns;
    for (int i = 0; i < kVirtualRuns; ++i) virtualRuns.push_back(runVirtual(keys));
    checkTour(keys, virtualRuns.front());
    std::vector<PtyRun> ptyRuns;
    for (int i = 0; i < kPtyRuns; ++i) ptyRuns.push_back(runOnPty(keys));

    std::printf("Key to finished screen: virtual device median of %d runs; pseudo-terminal 80x25 "
                "(xterm-256color, UTF-8), key written to last byte, median of %d runs.\n",
                kVirtualRuns, kPtyRuns);
    std::printf("Bytes: written to the terminal for the key; smallest = changed cells + cursor moves "
                "(erasing blanks at line ends or clearing first where shorter; colours not counted).\n\n");
    std::printf("%-40s %7s %7s %9s %8s %9s\n", "step", "cells", "bytes", "smallest", "virt ms", "pty ms");
    Screen before = virtualRuns.front().after.front();
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const Screen& after = virtualRuns.front().after[k];
        if (keys[k].reported && !keys[k].label.empty() && k > 0) {
            std::vector<double> virt, pty;
            for (const auto& run : virtualRuns) virt.push_back(run.keyMs[k]);
            for (const auto& run : ptyRuns) pty.push_back(run.keyMs[k]);
            std::printf("%-40s %7d %7zu %9d %8.3f %9.1f\n", keys[k].label.c_str(), changedCells(before, after),
                        ptyRuns.front().bytes[k], smallestOutput(before, after), median(virt), median(pty));
        }
        before = after;
    }
    long rss = 0;
    for (const auto& run : ptyRuns) rss = std::max(rss, run.maxRssKiB);
    std::printf("\nPeak memory of the program over the tour (ru_maxrss): %ld KiB\n", rss);
}

void printIdleAndTitle() {
    TempFolder folder;
    seedLoans(folder);
    PtyProgram program(folder.path().string());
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
        seedLoans(folder);
        PtyProgram program(folder.path().string());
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
        const auto keys = pennywardston::keysOf(pennywardston::tour());
        pennywardston::printTour(keys);
        pennywardston::printIdleAndTitle();
        pennywardston::printStartUps();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "terminal_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
