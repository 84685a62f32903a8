// pennywardston: the program. Runs in the current directory on the real terminal.
#include "console/console.h"
#include "console/terminal_session.h"

int main() {
    return pennywardston::runOnTerminal([](pennywardston::Console& console) {
        console.clearScreen();
        console.setColour(15);
        console.moveTo(1, 34);
        console.print("PENNYWARDSTON");
        console.waitKey();
    });
}
