// How long a whole-screen redraw takes through the Console on the virtual device: clear, 25
// lines of 80 characters, each line in another colour, then present.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "console/screen.h"
#include "console/command_interpreter.h"
#include "console/console.h"
#include "support/memory_printer.h"
#include "support/virtual_device.h"

namespace pennywardston {
namespace {

// A working folder of its own for the command interpreter; nothing is written to it.
class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("pennywardston-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void fullScreenRedraw(benchmark::State& state) {
    ScratchFolder folder;
    VirtualDevice device;
    MemoryPrinter printer;
    CommandInterpreter commands(Folder::open(folder.path()));
    Console console(device, printer, commands);

    std::string lines[Screen::kRows];
    for (int row = 0; row < Screen::kRows; ++row) {
        for (int column = 0; column < Screen::kColumns; ++column) {
            lines[row] += static_cast<char>('A' + (row + column) % 26);
        }
    }

    int frame = 0;
    for (auto _ : state) {
        console.clearScreen();
        for (int row = 1; row <= Screen::kRows; ++row) {
            console.setColour((row + frame) % 32);
            console.moveTo(row, 1);
            console.print(lines[row - 1]);
        }
        console.present();
        ++frame;
    }
    benchmark::DoNotOptimize(device.presented());
    state.SetItemsProcessed(state.iterations() * Screen::kRows * Screen::kColumns);
}
BENCHMARK(fullScreenRedraw);

}  // namespace
}  // namespace pennywardston
