// A Console on the virtual device in a temporary working folder, with an in-memory printer:
// what a screen test drives. Queue keys on `device` (support/key_script.h), run the screen, read
// `screen()`. The folder's files are reached through `files`, which fails any file operation a
// test chooses (support/faulty_file_system.h) and none unless asked.
#pragma once

#include "console/command_interpreter.h"
#include "console/console.h"
#include "support/faulty_file_system.h"
#include "support/memory_printer.h"
#include "support/temp_folder.h"
#include "support/virtual_device.h"

namespace pennywardston::testing {

struct VirtualConsole {
    explicit VirtualConsole(float startClock = 36000.0f)
        : device(startClock), commands(files.watch(folder.handle())), console(device, printer, commands) {}

    // The screen as drawn so far (the Console's buffer).
    const Screen& screen() const { return console.screen(); }
    std::string text(int row, int column, int length) const { return screen().text(row, column, length); }
    int colour(int row, int column) const { return screen().colour(row, column); }

    TempFolder folder;
    FaultyFileSystem files;
    VirtualDevice device;
    MemoryPrinter printer;
    CommandInterpreter commands;
    Console console;
};

}  // namespace pennywardston::testing
