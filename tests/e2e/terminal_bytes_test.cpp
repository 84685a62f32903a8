// What the real program sends its terminal for a key, counted in bytes, beside the smallest
// output that would show the same change (support/smallest_output.h): at most 1.3 times that
// for a key that moves a menu's highlight, a digit typed in an amount field and a change of the
// whole screen, and a Down on the main menu in at most 60 bytes on xterm-256color. The program
// runs on an 80 x 25 pseudo-terminal in C.UTF-8 over a folder of twenty loans; the same keys run
// in process on the virtual device give the screens before and after each key. The one argument
// is the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "terminal/terminal_controls.h"
#include "e2e/program_argument.h"
#include "support/pty_program.h"
#include "support/screen_tour.h"
#include "support/smallest_output.h"
#include "support/temp_folder.h"

namespace pennywardston::testing {
namespace {

// The program's binary, the one argument after GoogleTest's own.
std::string gProgram;

// From the main menu to the amount field of an extra payment on the first loan.
enum Key : std::size_t { kTitle, kMainMenuDown, kMainMenuUp, kToLoanList, kToLoanMenu, kLoanMenuDown,
                         kToPaymentKind, kPaymentKindDown, kToAmountField, kDigit };

std::vector<TourKey> keys() {
    return {
        TourKey::typed("title -> main menu", "x", 1, "PROGRAM MAIN MENU"),
        TourKey::down("main menu: Down", 4, "START A NEW LOAN"),
        TourKey::up("main menu: Up", 3, "SELECT A LOAN"),
        TourKey::enter("main menu -> loan list", 1, "LOAN SELECTION"),
        TourKey::enter("loan list -> summary and loan menu", 1, "LOAN10"),
        TourKey::down("loan menu: Down", 16, "MAKE A PAYMENT"),
        TourKey::enter("loan menu -> payment kind", 15, "MINIMUM PAYMENT"),
        TourKey::down("payment kind: Down", 16, "PAY EXTRA"),
        TourKey::enter("payment kind -> amount field", 19, "PAYMENT (<ESC> TO ABORT)"),
        TourKey::typed("amount field: one digit", "1", 19, "$1"),
    };
}

struct Measured {
    std::vector<std::size_t> bytes;   // written to the terminal for each key
    std::vector<int> smallest;
};

Measured measure(const std::string& terminalType) {
    const std::vector<TourKey> tour = keys();
    const VirtualTour screens = runVirtual(tour);
    checkTour(tour, screens);
    const TerminalControls controls = terminalControlsFor(terminalType);

    TempFolder folder;
    seedTwentyLoans(folder);
    PtyProgram program({gProgram, folder.path().string(), terminalType});
    // The title plays until a key; what it and the first menu write is not measured.
    program.readUntil("Presents");
    program.send(tour[kTitle].ttyBytes);
    program.readUntil("PROGRAM MAIN MENU");
    program.readUntilWaiting();

    Measured measured;
    for (std::size_t k = 0; k < tour.size(); ++k) {
        measured.bytes.push_back(k == kTitle ? 0 : program.sendKey(tour[k].ttyBytes).bytes.size());
        measured.smallest.push_back(k == kTitle ? 0 : smallestOutput(screens.after[k - 1], screens.after[k], controls));
    }
    return measured;
}

const Measured& measured(const std::string& terminalType) {
    static std::map<std::string, Measured> runs;
    auto run = runs.find(terminalType);
    if (run == runs.end()) run = runs.emplace(terminalType, measure(terminalType)).first;
    return run->second;
}

class TerminalBytes : public ::testing::TestWithParam<std::string> {
protected:
    // The key's bytes at most 1.3 times the smallest output, and at most `limit` when given.
    void expectNear(Key key, std::size_t limit = 0) {
        const Measured& run = measured(GetParam());
        const std::size_t bytes = run.bytes[key];
        const int smallest = run.smallest[key];
        const std::string seen = GetParam() + ", " + keys()[key].label + ": " + std::to_string(bytes) +
                                 " bytes, smallest " + std::to_string(smallest) + ", bound " +
                                 std::to_string(smallest * 13 / 10) + (limit ? " and " + std::to_string(limit) : "");
        std::printf("%s\n", seen.c_str());
        SCOPED_TRACE(seen);
        EXPECT_GT(smallest, 0);
        EXPECT_LE(10 * bytes, 13 * static_cast<std::size_t>(smallest));
        if (limit != 0) {
            EXPECT_LE(bytes, limit);
        }
    }
};

TEST_P(TerminalBytes, MainMenuDown) { expectNear(kMainMenuDown, GetParam() == "xterm-256color" ? 60 : 0); }

TEST_P(TerminalBytes, DigitInAnAmountField) { expectNear(kDigit); }

TEST_P(TerminalBytes, WholeScreenChanges) {
    expectNear(kToLoanList);
    expectNear(kToLoanMenu);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalBytes, ::testing::Values("xterm-256color", "xterm"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param == "xterm" ? std::string("xterm") : std::string("xterm_256color");
                         });

}  // namespace
}  // namespace pennywardston::testing

int main(int argc, char** argv) { return pennywardston::testing::runTestsOfProgram(argc, argv, pennywardston::testing::gProgram); }
