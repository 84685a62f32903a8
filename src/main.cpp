// pennywardston: the program. Runs in the current directory on the real terminal.
#include <iostream>

int main() {
    std::cout << "PENNYWARDSTON: the terminal program is being built.\n";
    return 0;
}
