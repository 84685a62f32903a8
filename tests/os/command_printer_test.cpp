/*
 * Runs CommandPrinter against small shell scripts that play the printer command. The first two
 * tests print through a Console, so a failed job goes through its failure handler and is sent
 * again; the others call beginJob, write and endJob on the printer itself and look at the Failure,
 * if one is thrown. The scripts live in one temporary folder and record what they received in
 * another, so the evidence is read back from files once the command has ended.
 */
#include "os/command_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/failure.h"
#include "console/command_interpreter.h"
#include "console/console.h"
#include "console/printer_job.h"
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
// The first run leaves the marker "failed", takes five bytes of the job and exits with 1. The
// second finds the marker and stores its whole input, so a retry that sent just the remainder
// would show up as a short "job".
const char* const kFailsOnce =
    "#!/bin/sh\n"
    "if [ ! -e \"$1/failed\" ]; then\n"
    "  : > \"$1/failed\"\n"
    "  head -c 5 > /dev/null\n"
    "  echo 'lp: Unable to send data to printer.' >&2\n"
    "  exit 1\n"
    "fi\n"
    "cat > \"$1/job\"\n";
// Exits without touching its input; the first argument is the exit status.
const char* const kReadsNothing = "#!/bin/sh\nexit \"$1\"\n";
// SIGKILL cannot be caught, so this command ends by a signal and has no exit status to report.
const char* const kKilled = "#!/bin/sh\nkill -9 $$\n";
// What the command starts with: whether descriptor $2 is open, its session and terminal.
const char* const kProbe =
    "#!/bin/sh\n"
    "cat > /dev/null\n"
    "if [ -e \"/proc/$$/fd/$2\" ]; then echo open; else echo closed; fi > \"$1/descriptor\"\n"
    "echo $$ > \"$1/pid\"\n"
    "cat /proc/self/stat > \"$1/stat\"\n";

class CommandPrinterTest : public ::testing::Test {
protected:
    // Gives the file the execute permission that exec demands and returns its full path, so the
    // command is found without a search of PATH.
    std::string script(const std::string& name, const char* text) {
        folder.writeFile(name, text);
        std::filesystem::permissions(folder / name, std::filesystem::perms::owner_all);
        return (folder / name).string();
    }

    // Prints a small printout of three lines and a form feed as one job.
    void printOut(Console& console) {
        // The lines sent between this object's creation and finish() make up one job, and so one
        // run of the command.
        PrinterJob printout(console);
        console.printerPrintLine("                                       HOUSE");
        console.printerBlanks(4);
        console.printerPrintLine("DATE");
        console.printerEject();
        printout.finish();
    }

    // Sends one job without a Console, so nothing retries it. Returns the code of the Failure
    // thrown by whichever of the three calls fails, or 0; lastFailure is set on failure alone, so
    // a caller that compares it must clear it first.
    int failureCode(CommandPrinter& printer) {
        try {
            printer.beginJob();
            printer.write(kPrintout);
            printer.endJob();
        } catch (const Failure& failure) {
            lastFailure = failure.what();
            return failure.code();
        }
        return 0;
    }

    // The bytes printOut must produce: four blanks before DATE on its own line, each line ended by
    // CR LF, and a form feed that has a CR LF after it.
    static constexpr const char* kPrintout = "                                       HOUSE\r\n    DATE\r\n\f\r\n";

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
    std::vector<int> codes;
    // One entry in codes means one failed attempt: the second run succeeds and adds nothing.
    console.setPrinterFailureHandler([&](int code) { codes.push_back(code); });
    printOut(console);
    EXPECT_EQ(codes, std::vector<int>{kPrinterFault});
    EXPECT_EQ(console.lastPrinterFailure(),
              "printer command " + (folder / "flaky").string() + ": exited with status 1 (lp: Unable to send data to printer.)");
    // The marker from the first run and a single job from the second.
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"failed", "job"}));
    EXPECT_EQ(jobs.readFile("job"), kPrintout);
}

TEST_F(CommandPrinterTest, ACommandThatCannotStartIsNotReadyAndOneThatFailsIsAFault) {
    struct Case {
        std::vector<std::string> command;
        int code;
        std::string failure;
    };
    const std::string readsNothing = script("nothing", kReadsNothing);
    const std::string killed = script("killed", kKilled);
    // Written without script(), so it has no execute permission and the start fails with
    // "Permission denied".
    folder.writeFile("plain", "not a program\n");
    const std::vector<Case> cases = {
        {{"/nonexistent/lp", "-d", "office"}, kPrinterNotReady,
         "printer command /nonexistent/lp: cannot start: No such file or directory"},
        {{"pennywardston-no-such-printer-command"}, kPrinterNotReady,
         "printer command pennywardston-no-such-printer-command: cannot start: No such file or directory"},
        {{(folder / "plain").string()}, kPrinterNotReady,
         "printer command " + (folder / "plain").string() + ": cannot start: Permission denied"},
        {{readsNothing, "0"}, 0, ""},  // stopped reading, yet says all is well
        {{readsNothing, "3"}, kPrinterFault, "printer command " + readsNothing + ": exited with status 3"},
        {{killed}, kPrinterFault, "printer command " + killed + ": ended by signal 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.front());
        CommandPrinter printer(c.command);
        // The case with code 0 expects an empty text, which would otherwise still be that of the
        // case before.
        lastFailure.clear();
        EXPECT_EQ(failureCode(printer), c.code);
        EXPECT_EQ(lastFailure, c.failure);
    }
}

TEST_F(CommandPrinterTest, ACommandThatStopsReadingALongJobDoesNotEndTheProgram) {
    CommandPrinter printer({script("nothing", kReadsNothing), "0"});
    printer.beginJob();
    // 20000 lines of 76 bytes come to about 1.5 MB.
    for (int line = 0; line < 20000; ++line) printer.write("  JAN 15, 2012       120.00       100.00    10.00    10.00          900.00\r\n");
    // Far more than a pipe holds: the writes meet a closed pipe, which must not raise SIGPIPE.
    EXPECT_NO_THROW(printer.endJob());
}

TEST_F(CommandPrinterTest, TheCommandHasNoTerminalAndNoDescriptorOfTheProgram) {
    // A descriptor left open across exec by mistake, as a lock or a loan file might be.
    const int leaked = ::open(folder.path().c_str(), O_RDONLY);
    // Opened without O_CLOEXEC, the descriptor would pass through exec unless the printer sees to
    // it.
    ASSERT_GE(leaked, 0);
    // The script receives the descriptor's number as $2 and looks for it under its own /proc
    // entry. The descriptor stays open here until the job is over.
    CommandPrinter printer({script("probe", kProbe), jobs.path().string(), std::to_string(leaked)});
    EXPECT_EQ(failureCode(printer), 0);
    ::close(leaked);

    EXPECT_EQ(jobs.readFile("descriptor"), "closed\n");
    // Fields after the command name: state, parent, process group, session, terminal.
    const std::string stat = jobs.readFile("stat");
    // The command name stands in parentheses and may itself hold blanks or a ")", so the fields
    // are counted from the last ")"; the 2 steps over it and the blank that follows.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string state, parent, group, session, terminal;
    fields >> state >> parent >> group >> session >> terminal;
    // The stat line is that of cat, a child of the script, which inherits its session. A session
    // number equal to the script's own pid shows that the script leads that session.
    EXPECT_EQ(session + "\n", jobs.readFile("pid")) << "the command is not in a session of its own";
    EXPECT_EQ(terminal, "0") << "the command has a controlling terminal";
}

}  // namespace
}  // namespace pennywardston
