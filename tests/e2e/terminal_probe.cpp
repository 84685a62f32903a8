// terminal_probe: a test-only program that runs the terminal device and shows what it does, for
// the tmux tests. It draws a yellow item and a box, and for every key the device decodes shows
// its character codes on row 12 ("KEY 3: 0 32" is the third key, Alt-D). Esc twice or "q" ends
// it with status 0; "t" throws a Failure and "e" ends with status 1, to check the way out.
#include <string>

#include "base/failure.h"
#include "console/console.h"
#include "shell/terminal_session.h"

using pennywardston::Console;

namespace {

void drawFrame(Console& console) {
    console.setColour(15);
    console.clearScreen();
    console.moveTo(1, 33);
    console.print("TERMINAL PROBE");
    console.setColour(14);
    console.moveTo(3, 5);
    console.print("YELLOW ITEM");
    console.setColour(7);
    console.moveTo(3, 20);
    console.print("GREY ITEM");
    console.setColour(31);
    console.moveTo(3, 35);
    console.print("BLINKING");
    console.setColour(7);
    const std::string top = std::string("\xDA") + std::string(6, '\xC4') + "\xBF";
    const std::string side = std::string("\xB3") + "  __  " + "\xB3";
    const std::string bottom = std::string("\xC0") + std::string(6, '\xC4') + "\xD9";
    console.moveTo(5, 5);
    console.print(top);
    console.moveTo(6, 5);
    console.print(side);
    console.moveTo(7, 5);
    console.print(bottom);
    console.moveTo(24, 1);
    console.print("ESC TWICE OR Q TO END");
}

std::string codesOf(const std::string& key) {
    std::string text;
    for (char c : key) {
        if (!text.empty()) text += ' ';
        text += std::to_string(static_cast<unsigned char>(c));
    }
    return text;
}

}  // namespace

int main() {
    return pennywardston::runOnTerminal(pennywardston::Folder::open("."), [](Console& console, std::string&) {
        drawFrame(console);
        int count = 0;
        bool lastWasEscape = false;
        for (;;) {
            std::string key = console.pollUntilKey();
            ++count;
            console.setColour(15);
            console.moveTo(12, 1);
            console.printBlanks(80);
            console.moveTo(12, 1);
            console.print("KEY " + std::to_string(count) + ": " + codesOf(key));
            if (key == "q" || (key == "\x1b" && lastWasEscape)) return 0;
            if (key == "t") throw pennywardston::Failure(pennywardston::FailureKind::Unknown, "probe failure");
            if (key == "e") return 1;
            lastWasEscape = key == "\x1b";
        }
    });
}
