// A whole program run on the virtual device in a temporary folder, watched for what a reliability
// test needs: whether the error recovery's message was ever on screen, every file operation
// through a FaultyFileSystem (to fail or stop the program at any of them, and to see what a crash
// of the machine would leave), and a command interpreter whose DEL can be made to fail before or
// after it removes the file.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/failure.h"
#include "console/command_interpreter.h"
#include "console/console.h"
#include "loan/loan_record.h"
#include "shell/program.h"
#include "support/faulty_file_system.h"
#include "support/key_script.h"
#include "support/loan_files.h"
#include "support/memory_printer.h"
#include "support/temp_folder.h"
#include "support/virtual_device.h"

namespace pennywardston::testing {

// Remembers whether the unknown-error screen was ever shown.
class WatchedDevice : public VirtualDevice {
public:
    void present(const Screen& screen) override;
    bool sawUnknownError() const { return sawUnknownError_; }

private:
    bool sawUnknownError_ = false;
};

// DEL of a loan file failing as a device would: before the file is gone, or after.
class FaultyCommands : public CommandInterpreter {
public:
    enum class DeleteFault { None, Before, After };
    using CommandInterpreter::CommandInterpreter;
    void run(std::string_view commandLine) override;
    DeleteFault deleteFault = DeleteFault::None;
};

struct ProgramRun {
    ProgramRun() : commands(faulty.watch(folder.handle())), console(device, printer, commands) {}

    // Takes what the folder holds now (the seed loans) as on disk.
    void seeded() { faulty.watch(folder.handle()); }
    // Every file of the folder and its bytes.
    std::map<std::string, std::string> files() const;
    // A new start of the program on the same folder, leaving at once from the main menu (what
    // the user does next after a failure or a kill); its exit status.
    int startAgain() const;

    TempFolder folder;
    FaultyFileSystem faulty;
    WatchedDevice device;
    MemoryPrinter printer;
    FaultyCommands commands;
    Console console;
};

// The folder `got` holds the same names as one of the two references, and each loan loads as
// before or as after the operation.
inline ::testing::AssertionResult beforeOrAfter(const std::map<std::string, std::string>& got,
                                                const std::map<std::string, std::string>& before,
                                                const std::map<std::string, std::string>& after);

// Every loan file of `got` holds each of its records whole: byte for byte as in `before` or as
// in `after`, never a record of which a write stored part.
inline ::testing::AssertionResult recordsWhole(const std::map<std::string, std::string>& got,
                                               const std::map<std::string, std::string>& before,
                                               const std::map<std::string, std::string>& after);

// The folder `image` left by a crash, started in again as startAgain() does: its files then.
std::map<std::string, std::string> startedAgainFrom(const FolderImage& image);

// The loan file `loaded` is `reference` as the program reads it: the same header and the same
// records from 1 up to the reference's state record (spare records beyond may differ).
bool loadsAs(const std::string& loaded, const std::string& reference);


inline void WatchedDevice::present(const Screen& screen) {
    if (screen.text(12, 24, 31) == "UNKNOWN ERROR - EXITING PROGRAM" && screen.colour(12, 24) == 31)
        sawUnknownError_ = true;
    VirtualDevice::present(screen);
}

inline void FaultyCommands::run(std::string_view commandLine) {
    bool deleting = commandLine.substr(0, 4) == "DEL " && commandLine != "DEL LIST.DIR";
    if (deleting && deleteFault == DeleteFault::Before) throw Failure(FailureKind::DeviceIo, "injected DEL failure");
    CommandInterpreter::run(commandLine);
    if (deleting && deleteFault == DeleteFault::After) throw Failure(FailureKind::DeviceIo, "injected DEL failure");
}

inline int startIn(const TempFolder& folder) {
    VirtualDevice nextDevice;
    MemoryPrinter nextPrinter;
    CommandInterpreter nextCommands(folder.handle());
    Console nextConsole(nextDevice, nextPrinter, nextCommands);
    queueKeys(nextDevice, "x" + kEsc);
    return runProgram(nextConsole);
}

inline int ProgramRun::startAgain() const { return startIn(folder); }

inline std::map<std::string, std::string> startedAgainFrom(const FolderImage& image) {
    TempFolder crashed;
    for (const auto& [name, bytes] : image) crashed.writeFile(name, bytes);
    EXPECT_EQ(startIn(crashed), 0) << "the start after a crash failed";
    std::map<std::string, std::string> result;
    for (const std::string& name : crashed.names()) result[name] = crashed.readFile(name);
    return result;
}

inline std::map<std::string, std::string> ProgramRun::files() const {
    std::map<std::string, std::string> result;
    for (const std::string& name : folder.names()) result[name] = folder.readFile(name);
    return result;
}

inline bool loadsAs(const std::string& loaded, const std::string& reference) {
    constexpr auto kSize = static_cast<std::size_t>(LoanRecord::kSize);
    if (loaded.size() != static_cast<std::size_t>(kLoanFileSize) || reference.size() != loaded.size()) return false;
    std::size_t header = static_cast<std::size_t>(kHeaderRecord - 1) * kSize;
    if (loaded.compare(header, kSize, reference, header, kSize) != 0) return false;
    for (std::size_t r = 0; r < static_cast<std::size_t>(kLastPaymentRecord); ++r) {
        if (loaded.compare(r * kSize, kSize, reference, r * kSize, kSize) != 0) return false;
        if (recordIn(reference, static_cast<int>(r) + 1).monthDay == 0) return true;  // the state record
    }
    return false;
}

inline ::testing::AssertionResult beforeOrAfter(const std::map<std::string, std::string>& got,
                                                const std::map<std::string, std::string>& before,
                                                const std::map<std::string, std::string>& after) {
    // A creation killed before it named its loan leaves its hidden, never-listed temporary file,
    // which the next creation of that name replaces: not a loan, not lost data.
    auto leftOverCreation = [](const std::string& name) { return name.ends_with(".pw-new"); };
    auto names = [&](const std::map<std::string, std::string>& files) {
        std::string joined;
        for (const auto& [name, bytes] : files)
            if (!leftOverCreation(name)) joined += name + " ";
        return joined;
    };
    if (names(got) != names(before) && names(got) != names(after))
        return ::testing::AssertionFailure() << "folder holds " << names(got) << "; before: " << names(before)
                                             << "; after: " << names(after);
    for (const auto& [name, bytes] : got) {
        if (leftOverCreation(name)) continue;
        auto was = before.find(name);
        auto is = after.find(name);
        bool asBefore = was != before.end() && loadsAs(bytes, was->second);
        bool asAfter = is != after.end() && loadsAs(bytes, is->second);
        if (!asBefore && !asAfter) return ::testing::AssertionFailure() << name << " loads neither as before nor as after";
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult recordsWhole(const std::map<std::string, std::string>& got,
                                               const std::map<std::string, std::string>& before,
                                               const std::map<std::string, std::string>& after) {
    constexpr auto kSize = static_cast<std::size_t>(LoanRecord::kSize);
    for (const auto& [name, held] : got) {
        if (!name.ends_with(".MLY") && !name.ends_with(".DLY")) continue;
        // A name of its own: a lambda may not capture a structured binding in every compiler.
        const std::string& bytes = held;
        auto was = before.find(name);
        auto is = after.find(name);
        for (std::size_t at = 0; at < bytes.size(); at += kSize) {
            auto holds = [&](const auto& reference, const std::map<std::string, std::string>& files) {
                return reference != files.end() && reference->second.compare(at, kSize, bytes, at, kSize) == 0;
            };
            if (!holds(was, before) && !holds(is, after))
                return ::testing::AssertionFailure() << name << ": record " << at / kSize + 1 << " is torn";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace pennywardston::testing
