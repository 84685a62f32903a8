#include "printers/command_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "console/command_interpreter.h"
#include "console/console.h"
#include "console/printer_job.h"
#include "os/terminal_signals.h"
#include "support/child_process.h"
#include "support/fast_forward_clock.h"
#include "support/processes.h"
#include "support/temp_folder.h"
#include "support/virtual_device.h"

namespace pennywardston {
namespace {

using testing::TempFolder;

// Stand-in printer commands: shell scripts run directly (the printer starts no shell itself).
// Most are handed the folder they record into as their first argument.
const char* const kRecorder =
    "#!/bin/sh\n"
    "n=$(ls \"$1\" | grep -c '^job')\n"
    "cat > \"$1/job$n\"\n"
    "echo \"request id is office-$n (1 file(s))\"\n"
    "echo 'lp: a word on standard error' >&2\n";
const char* const kFailsOnce =
    "#!/bin/sh\n"
    "if [ ! -e \"$1/failed\" ]; then\n"
    "  : > \"$1/failed\"\n"
    "  head -c 5 > /dev/null\n"
    "  echo 'lp: Unable to send data to printer.' >&2\n"
    "  exit 1\n"
    "fi\n"
    "cat > \"$1/job\"\n";
const char* const kReadsNothing = "#!/bin/sh\nexit \"$1\"\n";
const char* const kKilled = "#!/bin/sh\nkill -9 $$\n";
// What the command starts with: whether descriptor $2 is open, its session and terminal.
const char* const kProbe =
    "#!/bin/sh\n"
    "cat > /dev/null\n"
    "if [ -e \"/proc/$$/fd/$2\" ]; then echo open; else echo closed; fi > \"$1/descriptor\"\n"
    "echo $$ > \"$1/pid\"\n"
    "cat /proc/self/stat > \"$1/stat\"\n";
// Commands that never take the printout, writing for ever on standard output or standard error.
const char* const kWritesForEver = "#!/bin/sh\necho $$ > \"$1/group\"\nexec yes\n";
const char* const kFloodsStandardError = "#!/bin/sh\necho $$ > \"$1/group\"\nexec yes >&2\n";
// Takes the whole printout and then does not end, a process of its group with it.
const char* const kTakesAndHangs = "#!/bin/sh\necho $$ > \"$1/group\"\ncat > \"$1/job\"\nsleep 1000\n";
// Slow but within the limit: waits about a second before it reads the printout, or after.
const char* const kReadsLate = "#!/bin/sh\nsleep 1\ncat > \"$1/job\"\n";
const char* const kEndsLate = "#!/bin/sh\ncat > \"$1/job\"\nsleep 1\n";
// Takes the whole printout, then fails with a word on standard error.
const char* const kTakesThenComplains =
    "#!/bin/sh\ncat > \"$1/job\"\necho 'lp: the printer is out of paper' >&2\nexit 1\n";
// Has this program noted Ctrl-C while it waits on it.
const char* const kInterrupts = "#!/bin/sh\necho $$ > \"$1/group\"\nkill -INT $PPID\nexec sleep 1000\n";

// For a command that must start and read before the limit on the real clock: room for a busy
// machine.
constexpr std::chrono::seconds kRoomToStart{5};
// The program's own limit, for the commands that wait on a FastForwardClock.
constexpr std::chrono::seconds kStall{CommandPrinter::kStallSeconds};
constexpr long long kStallMilliseconds = CommandPrinter::kStallSeconds * 1000LL;

bool groupGoneNow(pid_t group) { return group > 0 && ::kill(-group, 0) != 0 && errno == ESRCH; }

// Whether the stand-in whose process id is in `pidFile` has written more than `bytes` bytes, on
// whichever descriptor (/proc/PID/io). Never waits.
bool hasWritten(const std::filesystem::path& pidFile, long long bytes) {
    std::ifstream file(pidFile);
    std::string pid;
    if (!std::getline(file, pid) || file.eof()) return false;  // not yet written to its line end
    std::ifstream io("/proc/" + pid + "/io");
    std::string field;
    long long count = 0;
    while (io >> field >> count) {
        if (field == "wchar:") return count > bytes;
    }
    return false;
}

class CommandPrinterTest : public ::testing::Test {
protected:
    std::string script(const std::string& name, const char* text) {
        return testing::writeScript(folder, name, text).string();
    }

    // Prints a small printout of three lines and a form feed as one job.
    void printOut(Console& console) {
        PrinterJob printout(console);
        console.printerPrintLine("                                       HOUSE");
        console.printerBlanks(4);
        console.printerPrintLine("DATE");
        console.printerEject();
        printout.finish();
    }

    std::optional<FailureKind> failureCode(CommandPrinter& printer) {
        try {
            printer.beginJob();
            printer.write(kPrintout);
            printer.endJob();
        } catch (const Failure& failure) {
            lastFailure = failure.what();
            return failure.kind();
        }
        return std::nullopt;
    }

    static constexpr const char* kPrintout = "                                       HOUSE\r\n    DATE\r\n\f\r\n";
    const std::string printoutSize = std::to_string(std::strlen(kPrintout));

    TempFolder folder;
    TempFolder jobs;
    VirtualDevice device;
    CommandInterpreter commands{folder.handle()};
    std::string lastFailure;
};

TEST_F(CommandPrinterTest, EachPrintoutArrivesWholeAsOneRunOfTheCommand) {
    CommandPrinter printer({script("record", kRecorder), jobs.path().string()});
    Console console(device, printer, commands);
    printOut(console);
    printOut(console);
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"job0", "job1"}));
    EXPECT_EQ(jobs.readFile("job0"), kPrintout);
    EXPECT_EQ(jobs.readFile("job1"), kPrintout);
}

TEST_F(CommandPrinterTest, ACommandThatFailsOnceIsRetriedAfterTheMessageAndTheJobArrivesOnce) {
    CommandPrinter printer({script("flaky", kFailsOnce), jobs.path().string()});
    Console console(device, printer, commands);
    std::vector<FailureKind> codes;
    std::string lastWords;
    console.setPrinterFailureHandler([&](FailureKind code) {
        codes.push_back(code);
        lastWords = console.printerLastWords();
    });
    printOut(console);
    EXPECT_EQ(codes, std::vector<FailureKind>{FailureKind::PrinterFault});
    EXPECT_EQ(lastWords, "lp: Unable to send data to printer.");
    EXPECT_EQ(console.lastPrinterFailure(),
              "printer command " + (folder / "flaky").string() + ": exited with status 1 (lp: Unable to send data to printer.)");
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"failed", "job"}));
    EXPECT_EQ(jobs.readFile("job"), kPrintout);
}

TEST_F(CommandPrinterTest, ACommandThatCannotStartIsNotReadyAndOneThatFailsOrStopsReadingIsAFault) {
    struct Case {
        std::vector<std::string> command;
        std::optional<FailureKind> code;
        std::string failure;
        std::string lastWords;
    };
    const std::string readsNothing = script("nothing", kReadsNothing);
    const std::string killed = script("killed", kKilled);
    folder.writeFile("plain", "not a program\n");
    const std::vector<Case> cases = {
        {{"/nonexistent/lp", "-d", "office"}, FailureKind::PrinterNotReady,
         "printer command /nonexistent/lp: cannot start: No such file or directory",
         "cannot start: No such file or directory"},
        {{"pennywardston-no-such-printer-command"}, FailureKind::PrinterNotReady,
         "printer command pennywardston-no-such-printer-command: cannot start: No such file or directory",
         "cannot start: No such file or directory"},
        {{(folder / "plain").string()}, FailureKind::PrinterNotReady,
         "printer command " + (folder / "plain").string() + ": cannot start: Permission denied",
         "cannot start: Permission denied"},
        // Stopped reading, yet says all is well.
        {{readsNothing, "0"}, FailureKind::PrinterFault,
         "printer command " + readsNothing + ": stopped reading after 0 of " + printoutSize + " bytes",
         "stopped reading after 0 of " + printoutSize + " bytes"},
        {{"head", "-c", "10"}, FailureKind::PrinterFault,
         "printer command head: stopped reading after 10 of " + printoutSize + " bytes",
         "stopped reading after 10 of " + printoutSize + " bytes"},
        {{readsNothing, "3"}, FailureKind::PrinterFault, "printer command " + readsNothing + ": exited with status 3",
         "exited with status 3"},
        {{killed}, FailureKind::PrinterFault, "printer command " + killed + ": ended by signal 9", "ended by signal 9"},
        {{"cat"}, std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.front());
        CommandPrinter printer(c.command);
        lastFailure.clear();
        EXPECT_EQ(failureCode(printer), c.code);
        EXPECT_EQ(lastFailure, c.failure);
        EXPECT_EQ(printer.lastWords(), c.lastWords);
    }
}

TEST_F(CommandPrinterTest, ACommandThatStopsReadingALongJobIsAFaultAndDoesNotEndTheProgram) {
    CommandPrinter printer({script("nothing", kReadsNothing), "0"});
    printer.beginJob();
    const std::string line = "  JAN 15, 2012       120.00       100.00    10.00    10.00          900.00\r\n";
    for (int n = 0; n < 20000; ++n) printer.write(line);
    // Far more than a pipe holds, and none of it taken.
    try {
        printer.endJob();
        FAIL() << "no fault";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), FailureKind::PrinterFault);
        EXPECT_EQ(printer.lastWords(), "stopped reading after 0 of " + std::to_string(20000 * line.size()) + " bytes");
    }
}

// The limit runs once the command has written its first lines (yes writes 8 KiB at a time).
TEST_F(CommandPrinterTest, ACommandThatTakesNothingIsNotReadyWhateverItWritesAndItsGroupEnds) {
    for (const char* text : {kWritesForEver, kFloodsStandardError}) {
        const std::string command = script(text == kWritesForEver ? "yes" : "yes-on-errors", text);
        SCOPED_TRACE(command);
        testing::FastForwardClock clock([&] { return hasWritten(jobs / "group", 4096); });
        CommandPrinter printer({command, jobs.path().string()}, {}, kStall, clock);
        lastFailure.clear();
        EXPECT_EQ(failureCode(printer), FailureKind::PrinterNotReady);
        EXPECT_EQ(lastFailure, "printer command " + command + ": took nothing for 30 seconds");
        EXPECT_EQ(printer.lastWords(), "took nothing for 30 seconds");
        EXPECT_GE(clock.passed(), kStallMilliseconds) << "not ready before the limit";
        EXPECT_TRUE(groupGoneNow(testing::readPidFile(jobs / "group")));
        std::filesystem::remove(jobs / "group");
    }
}

// A limit of five seconds is five seconds: a command a second late starting to read, or to end,
// prints without a printer message.
TEST_F(CommandPrinterTest, ACommandSlowerThanASecondButWithinTheStallLimitPrintsTheWholePrintout) {
    for (const char* text : {kReadsLate, kEndsLate}) {
        const std::string command = script(text == kReadsLate ? "reads-late" : "ends-late", text);
        SCOPED_TRACE(command);
        CommandPrinter printer({command, jobs.path().string()}, {}, kRoomToStart);
        lastFailure.clear();
        EXPECT_EQ(failureCode(printer), std::nullopt);
        EXPECT_EQ(lastFailure, "");
        EXPECT_EQ(jobs.readFile("job"), kPrintout);
        std::filesystem::remove(jobs / "job");
    }
}

// The limit runs once the command has taken the whole printout.
TEST_F(CommandPrinterTest, ACommandThatTakesThePrintoutButDoesNotEndIsAFaultThatSaysSo) {
    const std::string command = script("hangs", kTakesAndHangs);
    testing::FastForwardClock clock([&] { return jobs.exists("job") && jobs.readFile("job") == kPrintout; });
    CommandPrinter printer({command, jobs.path().string()}, {}, kStall, clock);
    EXPECT_EQ(failureCode(printer), FailureKind::PrinterFault);
    EXPECT_EQ(lastFailure, "printer command " + command + ": took the printout but did not end within 30 seconds");
    EXPECT_EQ(printer.lastWords(), "took the printout but did not end within 30 seconds");
    EXPECT_GE(clock.passed(), kStallMilliseconds) << "a fault before the limit";
    EXPECT_EQ(jobs.readFile("job"), kPrintout);
    EXPECT_TRUE(testing::groupEnded(testing::readPidFile(jobs / "group"))) << "the sleep of its group still runs";
}

// Ctrl-C while the program waits on the command: the command's group is ended first, then the
// program by the signal.
class CommandPrinterSignal : public CommandPrinterTest {
protected:
    CommandPrinterSignal() { terminal_signals::install(); }
    ~CommandPrinterSignal() override { terminal_signals::uninstall(); }
};

struct EndedBySignal {
    int signalNumber;
};

TEST_F(CommandPrinterSignal, EndsTheCommandsGroupThenTheProgram) {
    const std::string command = script("interrupts", kInterrupts);
    bool goneFirst = false;
    CommandPrinter printer({command, jobs.path().string()}, [&] {
        goneFirst = groupGoneNow(testing::readPidFile(jobs / "group"));
        throw EndedBySignal{terminal_signals::pending()};
    });
    try {
        failureCode(printer);
        FAIL() << "the program did not end";
    } catch (const EndedBySignal& ended) {
        EXPECT_EQ(ended.signalNumber, SIGINT);
    }
    EXPECT_TRUE(goneFirst) << "the program ended before the command's group";

    // Without a device to give the terminal back, the process ends by the signal at once.
    std::filesystem::remove(jobs / "group");
    const std::string outcome = testing::runInChild([&] {
        terminal_signals::install();
        CommandPrinter bare({command, jobs.path().string()});
        const std::optional<FailureKind> ended = failureCode(bare);
        return "ended with " + (ended ? std::to_string(static_cast<int>(*ended)) : std::string("no failure"));
    });
    EXPECT_EQ(outcome, "killed by signal " + std::to_string(SIGINT));
    EXPECT_TRUE(testing::groupEnded(testing::readPidFile(jobs / "group")));
}

TEST_F(CommandPrinterTest, TheCommandHasNoTerminalAndNoDescriptorOfTheProgram) {
    // A descriptor left open across exec by mistake, as a lock or a loan file might be.
    const int leaked = ::open(folder.path().c_str(), O_RDONLY);
    ASSERT_GE(leaked, 0);
    CommandPrinter printer({script("probe", kProbe), jobs.path().string(), std::to_string(leaked)});
    EXPECT_EQ(failureCode(printer), std::nullopt);
    ::close(leaked);

    EXPECT_EQ(jobs.readFile("descriptor"), "closed\n");
    // Fields after the command name: state, parent, process group, session, terminal.
    const std::string stat = jobs.readFile("stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string state, parent, group, session, terminal;
    fields >> state >> parent >> group >> session >> terminal;
    EXPECT_EQ(session + "\n", jobs.readFile("pid")) << "the command is not in a session of its own";
    EXPECT_EQ(terminal, "0") << "the command has a controlling terminal";
}

// A program started with some of descriptors 0 to 2 closed gets the command's pipes there first:
// the command still reads the whole printout on its standard input, to its end, and its last
// words still come back from its standard error.
TEST_F(CommandPrinterTest, ThePrintoutAndTheLastWordsTakeTheirWayWithStandardDescriptorsClosed) {
    const std::string command = script("out-of-paper", kTakesThenComplains);
    const std::vector<std::vector<int>> closedSets = {{0}, {2}, {1, 2}, {0, 1, 2}};
    for (const std::vector<int>& closed : closedSets) {
        std::string named;
        for (int descriptor : closed) named += " " + std::to_string(descriptor);
        SCOPED_TRACE("closed:" + named);
        TempFolder caseJobs;
        const std::string failure = testing::runInChild([&] {
            for (int descriptor : closed) ::close(descriptor);
            CommandPrinter printer({command, caseJobs.path().string()}, {}, kRoomToStart);
            failureCode(printer);
            return lastFailure + "\n" + printer.lastWords();
        });
        EXPECT_EQ(failure, "printer command " + command + ": exited with status 1 (lp: the printer is out of paper)\n"
                           "lp: the printer is out of paper");
        EXPECT_EQ(caseJobs.readFile("job"), kPrintout);
    }
}

}  // namespace
}  // namespace pennywardston
